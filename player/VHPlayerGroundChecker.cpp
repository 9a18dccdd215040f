/*
 * Copies the motor's grounded flag and ground distance into the animator, with the context
 * supplying both ends.
 */
#include "player/VHPlayerGroundChecker.h"

#include "player/VHCharacterController.h"

namespace Varnhold::ThirdPersonController {

void VHPlayerGroundChecker::Execute() {
  const CharacterController::VHCharacterController& motor = _context->Controller();
  _context->Animator().OnGround(motor.IsGrounded(), motor.GroundDistance());
}

}  // namespace Varnhold::ThirdPersonController
