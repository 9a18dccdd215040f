/*
 * Joins one player's inventory, weapon handler and pick-up manager to the calls that come from its
 * context. Item and switch events are passed on to the managers, while magazine, bolt and melee
 * events act on the context's current weapon and do nothing without one. The ammunition updates
 * combine weapon and inventory figures into a HUD event. The Describe functions at the end turn
 * the weapon and inventory state into JSON.
 */
#include "weapons/ShooterWeapons.h"

#include <nlohmann/json.hpp>

#include "enemies/CommonFunctions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "player/ThirdPersonControllerHelper.h"
#include "player/VHPlayerContext.h"
#include "weapons/VHPlayerItemPickUp.h"
#include "weapons/VHPlayerWeaponManager.h"
#include "weapons/VHPlayerWeaponSwitch.h"
#include "weapons/VHUIActions.h"
#include "weapons/VHWeapon.h"
#include "weapons/VHWeaponData.h"

namespace Varnhold::ThirdPersonController {
namespace {

// The HUD panel of a carried weapon: 1 and 2 the primary holsters, 3 secondary, 4 melee; 0 for a
// primary weapon without a holster, which the HUD leaves alone.
int HudIndex(const VHWeapon& weapon) {
  // The type is settled first, so the slot matters only for primaries: a primary in
  // WeaponSlot::Second gives 2, a melee weapon gives 4 in any slot.
  switch (weapon.Data->WeaponType) {
    case VHWeaponType::Secondary:
      return 3;
    case VHWeaponType::Melee:
      return 4;
    case VHWeaponType::Primary:
      break;
  }
  switch (weapon.WeaponSlot) {
    case WeaponSlot::First:
      return 1;
    case WeaponSlot::Second:
      return 2;
    case WeaponSlot::None:
      break;
  }
  return 0;
}

}  // namespace

void ShooterWeapons::AddStates(std::vector<std::unique_ptr<IState>>& states) {
  // The manager is constructed before the other two states but appended after them, so
  // construction order and list order differ.
  auto manager = std::make_unique<VHPlayerWeaponManager>(*_context);
  states.push_back(std::make_unique<VHPlayerItemPickUp>(*_context));
  states.push_back(std::make_unique<VHPlayerWeaponSwitch>(*_context));
  states.push_back(std::move(manager));
}

engine::Ref<VHWeapon> ShooterWeapons::GetCurrentWeapon() {
  return _weaponHandler.GetCurrentWeapon(*_context);
}

PlayerWeapons::HeldWeapon ShooterWeapons::Describe(const VHWeapon& weapon) const {
  // Needs a weapon with Data set; there is no check here.
  const VHWeaponData& data = *weapon.Data;
  return {.melee = data.WeaponType == VHWeaponType::Melee,
          .weaponIndex = data.WeaponIndex,
          .horizontalRecoil = data.HorizontalRecoil,
          .verticalRecoil = data.VerticalRecoil,
          .leftHandRef = weapon.LeftHandRef.Get()};
}

// Sends two counts: the rounds in the weapon itself and the inventory's stock for its ammunition
// type. The event is raised for index 0 as well.
void ShooterWeapons::UpdateAmmo(VHWeapon& weapon) {
  VHUIActions::SetPrimaryWeaponUI.Raise(HudIndex(weapon),
                                        ThirdPersonControllerHelper::GetItemImage(weapon.sceneObject()),
                                        weapon.CurrentAmmo(), _inventory.GetAmmo(weapon.Data->AmmoType));
}

// Walks the weapons found under the player's object, not just the current one, so holstered
// weapons attached there are refreshed too.
void ShooterWeapons::UpdateAmmo() {
  for (VHWeapon* weapon : _context->Transform().sceneObject().GetComponentsInChildren<VHWeapon>()) {
    UpdateAmmo(*weapon);
  }
}

void ShooterWeapons::OnItemEquip() {
  if (_context->CurrentPickUpItem) {
    _pickUpManager.OnItemPickUp(*_context);
  }
}

void ShooterWeapons::OnWeaponSwitch(int index) {
  _weaponHandler.OnWeaponSwitch(*_context, index);
}

void ShooterWeapons::OnMagOut() {
  if (VHWeapon* weapon = _context->CurrentWeapon.Get()) {
    weapon->MagOut();
  }
}

void ShooterWeapons::OnMagIn() {
  if (VHWeapon* weapon = _context->CurrentWeapon.Get()) {
    // The handler acts before the weapon's own MagIn, and only when there is a current weapon.
    _weaponHandler.OnMagIn(*_context);
    weapon->MagIn();
  }
}

void ShooterWeapons::OnBolt() {
  if (VHWeapon* weapon = _context->CurrentWeapon.Get()) {
    weapon->Bolt();
  }
}

void ShooterWeapons::OnMeleeAttack() {
  if (VHWeapon* weapon = _context->CurrentWeapon.Get()) {
    // The weapon's object, not the player's, becomes the centre of the strike.
    CheckForEnemies(weapon->sceneObject());
  }
}

// Every collider in reach counts on its own: a target with three of them takes the damage thrice.
void ShooterWeapons::CheckForEnemies(const engine::SceneObject& obj) {
  const VHWeapon* weapon = _context->CurrentWeapon.Get();
  if (weapon == nullptr) {
    return;
  }
  const VHWeaponData& data = *weapon->Data;
  // The damage point is the player's position, while the sphere below is centred on the object
  // passed in, with the weapon's Range as its radius. With a Range of 2, a collider 3 from the
  // weapon is missed however close it is to the player.
  const engine::Vector3 damagePoint = _context->Transform().position();
  const engine::Physics physics(obj.world());
  for (const engine::Collider* collider :
       physics.SphereOverlap(obj.transform().position(), data.Range, _context->Data().DamageLayer)) {
    const engine::SceneObject& target = collider->sceneObject();
    engine::Log::Info(target.name(), &target);
    // Damage goes to the object that carries the collider.
    CommonFunctions::ApplyDamage(target, data.Damage, damagePoint);
    engine::Log::Info("Bacok");
  }
}

nlohmann::json ShooterWeapons::DescribeCurrentWeapon(const engine::Ref<VHWeapon>& weapon) const {
  // Without a weapon this gives JSON null, not an empty string.
  return weapon ? nlohmann::json(weapon->sceneObject().HierarchyPath()) : nlohmann::json();
}

nlohmann::json ShooterWeapons::DescribeInventory() const {
  // Created as an array up front, so an empty inventory is written as [] and not as null.
  nlohmann::json stacks = nlohmann::json::array();
  for (const VHItem& item : _inventory.Items()) {
    stacks.push_back({{"ItemName", item.ItemName}, {"ItemAmount", item.ItemAmount}});
  }
  return stacks;
}

}  // namespace Varnhold::ThirdPersonController
