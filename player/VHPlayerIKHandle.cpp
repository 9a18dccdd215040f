#include "player/VHPlayerIKHandle.h"

#include "engine/core/Math.h"

namespace Varnhold::ThirdPersonController {

void VHPlayerIKHandle::Execute() {
  const VHWeapon* weapon = _context->CurrentWeapon.Get();
  if (weapon == nullptr || _context->Weapons().Describe(*weapon).melee) {
    return;
  }
  const IKHepler::LookAtIK& aim = _context->WeaponIK();
  engine::Transform& spine = *aim.Spine;
  spine.LookAt(aim.LookAt->position(), engine::math::kUp);
  spine.Rotate(aim.SpineRotation);
}

}  // namespace Varnhold::ThirdPersonController
