#pragma once

#include "player/IState.h"

namespace Varnhold::ThirdPersonController {

class VHPlayerContext;

// Every frame with the Shooter ability: "Interaction" at a pick-up item starts the pick-up
// animation, unless a switch, reload or swing is playing. The pick-up waits for its equip event.
class VHPlayerItemPickUp : public IState {
 public:
  explicit VHPlayerItemPickUp(VHPlayerContext& context) : _context(&context) {}

  void Execute() override;

 private:
  VHPlayerContext* _context;
};

}  // namespace Varnhold::ThirdPersonController
