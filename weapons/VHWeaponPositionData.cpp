/*
 * Turns a stored weapon placement into the rotation EquipWeapon applies, and describes its two
 * fields to the content system.
 */
#include "weapons/VHWeaponPositionData.h"

#include "engine/content/TypeRegistry.h"

namespace Varnhold::ThirdPersonController {

// Converted on each call, so Rotation stays the only stored form.
engine::Quaternion VHWeaponPositionData::LocalRotation() const {
  return engine::math::Euler(Rotation);
}

void VHWeaponPositionData::Reflect(engine::TypeBuilder<VHWeaponPositionData>& type) {
  type.Name("VHWeaponPositionData")
      .Field("Position", &VHWeaponPositionData::Position)
      .Field("Rotation", &VHWeaponPositionData::Rotation);
}

}  // namespace Varnhold::ThirdPersonController
