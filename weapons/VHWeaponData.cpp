/*
 * Binds the members of VHWeaponData to the names under which the content system knows them. It
 * runs no weapon logic: the handler and the weapon read the asset's values directly.
 */
#include "weapons/VHWeaponData.h"

#include "engine/content/TypeRegistry.h"

namespace Varnhold::ThirdPersonController {

// Each name is spelled like its member and the chain keeps the header's declaration order, so a
// new setting needs a line here at the same position as in the class.
void VHWeaponData::Reflect(engine::TypeBuilder<VHWeaponData>& type) {
  // The three placement fields are VHWeaponPositionData structs, which describe their own Position
  // and Rotation in their own Reflect. WeaponType is an enum, whose value names come from its
  // EnumNames specialisation.
  type.Name("VHWeaponData")
      .Field("WeaponImage", &VHWeaponData::WeaponImage)
      .Field("WeaponName", &VHWeaponData::WeaponName)
      .Field("WeaponHandPosition", &VHWeaponData::WeaponHandPosition)
      .Field("WeaponSlotPosition", &VHWeaponData::WeaponSlotPosition)
      .Field("WeaponSlot2Position", &VHWeaponData::WeaponSlot2Position)
      .Field("WeaponType", &VHWeaponData::WeaponType)
      .Field("WeaponIndex", &VHWeaponData::WeaponIndex)
      .Field("AmmoType", &VHWeaponData::AmmoType)
      .Field("FireType", &VHWeaponData::FireType)
      .Field("BulletShell", &VHWeaponData::BulletShell)
      .Field("BulletEjectingSpeed", &VHWeaponData::BulletEjectingSpeed)
      .Field("metalHitEffect", &VHWeaponData::metalHitEffect)
      .Field("stoneHitEffect", &VHWeaponData::stoneHitEffect)
      .Field("dirtHitEffect", &VHWeaponData::dirtHitEffect)
      .Field("fleshHitEffects", &VHWeaponData::fleshHitEffects)
      .Field("woodHitEffect", &VHWeaponData::woodHitEffect)
      .Field("CrossHairSpread", &VHWeaponData::CrossHairSpread)
      .Field("RecoilDuration", &VHWeaponData::RecoilDuration)
      .Field("VerticalRecoil", &VHWeaponData::VerticalRecoil)
      .Field("HorizontalRecoil", &VHWeaponData::HorizontalRecoil)
      .Field("WeaponSpread", &VHWeaponData::WeaponSpread)
      .Field("Damage", &VHWeaponData::Damage)
      .Field("FireRate", &VHWeaponData::FireRate)
      .Field("MagSize", &VHWeaponData::MagSize)
      .Field("Range", &VHWeaponData::Range)
      .Field("FireSound", &VHWeaponData::FireSound)
      .Field("MagOutSound", &VHWeaponData::MagOutSound)
      .Field("MagInSound", &VHWeaponData::MagInSound)
      .Field("BoltSound", &VHWeaponData::BoltSound);
}

}  // namespace Varnhold::ThirdPersonController
