#include "weapons/VHPlayerWeaponManager.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "player/VHInputHandler.h"
#include "player/VHInputKeys.h"
#include "player/VHPlayerContext.h"
#include "weapons/VHPlayerInventory.h"
#include "weapons/VHUIActions.h"
#include "weapons/VHWeapon.h"
#include "weapons/VHWeaponData.h"

namespace Varnhold::ThirdPersonController {
namespace {

// The fire call's HUD index; a primary weapon without a holster counts as the second one here.
int FiredIndex(const VHWeapon& weapon) {
  switch (weapon.Data->WeaponType) {
    case VHWeaponType::Melee:
      return 4;
    case VHWeaponType::Secondary:
      return 3;
    case VHWeaponType::Primary:
      break;
  }
  return weapon.WeaponSlot == WeaponSlot::First ? 1 : 2;
}

}  // namespace

void VHPlayerWeaponManager::Execute() {
  if (!_context->CurrentWeapon) {
    return;
  }
  CastAimRay();
  if (_context->Animator().IsBusy()) {
    return;
  }
  if (!HandleReload()) {
    HandleFire();
  }
}

// The camera looks over the character's shoulder from behind, so what stands between the two (an
// enemy brushing past at the player's back) covers the crosshair without being what the player aims
// at; a hit there sent the shot backwards out of the muzzle. The ray starts level with the
// character along the view instead.
engine::Vector3 VHPlayerWeaponManager::AimRayOrigin(const engine::Transform& camera) const {
  const float behindCharacter =
      glm::dot(_context->Transform().position() - camera.position(), camera.forward());
  return camera.position() + camera.forward() * std::max(behindCharacter, 0.0f);
}

void VHPlayerWeaponManager::CastAimRay() {
  const engine::Transform& camera = _context->PlayerCamera().transform();
  const VHWeapon& weapon = *_context->CurrentWeapon;
  const engine::Physics physics(camera.world());
  if (!physics.Raycast(AimRayOrigin(camera), camera.forward(), _hit, weapon.Data->Range,
                       _context->Data().DamageLayer)) {
    _hit = engine::RayHit();
  }
}

bool VHPlayerWeaponManager::HandleReload() {
  if (!_context->Input().GetButtonDown(VHInputKeys::Reload)) {
    return false;
  }
  const VHWeapon& weapon = *_context->CurrentWeapon;
  const VHWeaponData& data = *weapon.Data;
  if (data.FireType != FireType::None && weapon.CurrentAmmo() != data.MagSize &&
      _context->Inventory().GetAmmo(data.AmmoType) >= 1) {
    _context->Animator().OnReload();
  }
  return true;
}

void VHPlayerWeaponManager::HandleFire() {
  const VHInputHandler& input = _context->Input();
  switch (_context->CurrentWeapon->Data->FireType) {
    case FireType::None:
      if (input.GetButtonDown(VHInputKeys::Fire)) {
        _context->Animator().OnMeleeAttack();
      }
      break;
    case FireType::Semi:
      if (input.GetButtonDown(VHInputKeys::Fire)) {
        OnFire(_hit.point);
      }
      break;
    case FireType::Auto:
      if (input.GetButton(VHInputKeys::Fire)) {
        OnFire(_hit.point);
      }
      break;
  }
}

void VHPlayerWeaponManager::OnFire(const engine::Vector3& hitPoint) {
  VHWeapon& weapon = *_context->CurrentWeapon;
  weapon.Fire(hitPoint, _context->Data().DamageLayer);
  _index = FiredIndex(weapon);
  const VHWeaponData& data = *weapon.Data;
  VHUIActions::SetPrimaryWeaponUI.Raise(_index, data.WeaponImage, weapon.CurrentAmmo(),
                                        _context->Inventory().GetAmmo(data.AmmoType));
}

}  // namespace Varnhold::ThirdPersonController
