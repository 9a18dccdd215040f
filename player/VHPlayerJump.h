#pragma once

#include "player/IState.h"
#include "player/VHPlayerContext.h"

namespace Varnhold::ThirdPersonController {

// Every frame: jumps when the player stands on ground and "Jump" went down this frame.
class VHPlayerJump : public IState {
 public:
  explicit VHPlayerJump(VHPlayerContext& context) : _context(&context) {}

  void Execute() override;

 private:
  VHPlayerContext* _context;
};

}  // namespace Varnhold::ThirdPersonController
