#pragma once

#include "player/IState.h"
#include "player/VHPlayerContext.h"

namespace Varnhold::ThirdPersonController {

// Late in the frame, after the pose is applied: turns the spine toward the aim target while a
// weapon other than a melee one is in the hand, overriding the animated spine for the frame.
class VHPlayerIKHandle : public IState {
 public:
  explicit VHPlayerIKHandle(VHPlayerContext& context) : _context(&context) {}

  void Execute() override;

 private:
  VHPlayerContext* _context;
};

}  // namespace Varnhold::ThirdPersonController
