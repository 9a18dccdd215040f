/*
 * Starts the motor's jump and fires the animator's jump trigger behind one shared test, so the
 * clip is not triggered for a refused press.
 */
#include "player/VHPlayerJump.h"

#include "player/VHCharacterController.h"
#include "player/VHInputHandler.h"
#include "player/VHInputKeys.h"

namespace Varnhold::ThirdPersonController {

void VHPlayerJump::Execute() {
  CharacterController::VHCharacterController& motor = _context->Controller();
  if (motor.IsGrounded() && _context->Input().GetButtonDown(VHInputKeys::Jump)) {
    motor.Jump(_context->Data().JumpForce);
    _context->Animator().OnJump();
  }
}

}  // namespace Varnhold::ThirdPersonController
