/*
 * Starts the pick-up animation only; the item stays in the context and is neither taken nor
 * destroyed here.
 */
#include "weapons/VHPlayerItemPickUp.h"

#include "player/VHInputHandler.h"
#include "player/VHInputKeys.h"
#include "player/VHPlayerContext.h"

namespace Varnhold::ThirdPersonController {

void VHPlayerItemPickUp::Execute() {
  VHThirdPersonAnimator& animator = _context->Animator();
  if (!animator.IsBusy() && _context->Input().GetButtonDown(VHInputKeys::Interaction) &&
      _context->CurrentPickUpItem) {
    animator.OnItemPickUp();
  }
}

}  // namespace Varnhold::ThirdPersonController
