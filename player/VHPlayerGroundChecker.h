#pragma once

#include "player/IState.h"
#include "player/VHPlayerContext.h"

namespace Varnhold::ThirdPersonController {

// Every frame: hands the motor's ground state to the animator ("IsGrounded", "GroundDistance").
class VHPlayerGroundChecker : public IState {
 public:
  explicit VHPlayerGroundChecker(VHPlayerContext& context) : _context(&context) {}

  void Execute() override;

 private:
  VHPlayerContext* _context;
};

}  // namespace Varnhold::ThirdPersonController
