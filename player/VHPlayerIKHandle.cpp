#include "player/VHPlayerIKHandle.h"

#include "engine/core/Math.h"

namespace Varnhold::ThirdPersonController {

void VHPlayerIKHandle::Execute() {
  const VHWeapon* weapon = _context->CurrentWeapon.Get();
  if (weapon == nullptr || _context->Weapons().Describe(*weapon).melee) {
    return;
  }
  const IKHepler::LookAtIK& aim = _context->WeaponIK();
  engine::Transform* spine = aim.Spine.Get();
  const engine::Transform* target = aim.LookAt.Get();
  if (spine == nullptr || target == nullptr) {
    return;  // a player set up without an aim target keeps the animated spine
  }
  spine->LookAt(target->position(), engine::math::kUp);
  spine->Rotate(aim.SpineRotation);
}

}  // namespace Varnhold::ThirdPersonController
