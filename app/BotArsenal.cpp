/*
 * Answers what the player can fight with and what is worth picking up, from the weapons found at
 * construction. The weapon pointers are fixed from then on, while magazine and inventory counts
 * are read at each call. After a weapon is drawn, dropped or picked up, a new object is needed to
 * see the change.
 */
#include "app/BotArsenal.h"

#include <algorithm>

#include "enemies/CommonFunctions.h"
#include "player/VHPlayerContext.h"
#include "weapons/VHPlayerInventory.h"
#include "weapons/VHWeapon.h"
#include "weapons/VHWeaponData.h"

namespace varnhold_app {
namespace {

using Varnhold::ThirdPersonController::FireType;
using Varnhold::ThirdPersonController::VHWeaponType;

// Null for an unassigned holster, one without an active child, or a child that is no weapon.
const BotArsenal::VHWeapon* WeaponIn(const engine::Ref<engine::Transform>& holster) {
  if (!holster) {
    return nullptr;
  }
  const engine::SceneObject* child =
      Varnhold::CommonFunctions::GetActiveChildTransform(holster->sceneObject());
  return child ? child->GetComponent<BotArsenal::VHWeapon>() : nullptr;
}

}  // namespace

BotArsenal::BotArsenal(const VHPlayerContext& context)
    : context_(context), held_(context.CurrentWeapon.Get()) {
  const auto& slots = context.WeaponSlots();
  // The order matters: BestHolster returns index + 1 as the button number.
  holstered_ = {WeaponIn(slots.PrimarySlot1), WeaponIn(slots.PrimarySlot2), WeaponIn(slots.SecondarySlot),
                WeaponIn(slots.MeleeSlot)};
}

bool BotArsenal::IsMelee(const VHWeapon& weapon) {
  // A weapon without data is not melee, and Rounds gives 0 for it, so it never counts as able to
  // fight.
  return weapon.Data && weapon.Data->FireType == FireType::None;
}

int BotArsenal::Carried(const std::string& ammoType) const {
  // The inventory is asked only when the context has weapons; otherwise nothing is carried.
  return context_.HasWeapons() ? context_.Inventory().GetAmmo(ammoType) : 0;
}

int BotArsenal::Rounds(const VHWeapon& weapon) const {
  if (!weapon.Data || IsMelee(weapon)) {
    return 0;
  }
  return weapon.CurrentAmmo() + Carried(weapon.Data->AmmoType);
}

bool BotArsenal::HeldCanFight() const {
  return held_ && held_->Data && (IsMelee(*held_) || Rounds(*held_) > 0);
}

// The first firearm with rounds ends the search, while a melee weapon is only remembered. With a
// dry rifle in slot 1, nothing in slot 2, a loaded pistol in slot 3 and a blade in slot 4 the
// answer is 3; with the pistol dry too, it is 4.
int BotArsenal::BestHolster() const {
  int melee = 0;
  for (std::size_t i = 0; i < holstered_.size(); ++i) {
    const VHWeapon* weapon = holstered_[i];
    if (weapon == nullptr || !weapon->Data) {
      continue;
    }
    if (IsMelee(*weapon)) {
      melee = static_cast<int>(i) + 1;
    } else if (Rounds(*weapon) > 0) {
      return static_cast<int>(i) + 1;
    }
  }
  return melee;
}

bool BotArsenal::Loads(const std::string& ammoType) const {
  const auto carried = Everything();
  return std::any_of(carried.begin(), carried.end(), [&](const VHWeapon* weapon) {
    return weapon && weapon->Data && !IsMelee(*weapon) && weapon->Data->AmmoType == ammoType;
  });
}

bool BotArsenal::HasFirearmWithRounds() const {
  const auto carried = Everything();
  return std::any_of(carried.begin(), carried.end(), [&](const VHWeapon* weapon) {
    return weapon && weapon->Data && !IsMelee(*weapon) && Rounds(*weapon) > 0;
  });
}

// `like` must have data, as it is read unchecked; Wants tests for that first.
int BotArsenal::CountOfType(const VHWeapon& like) const {
  const auto carried = Everything();
  return static_cast<int>(std::count_if(carried.begin(), carried.end(), [&](const VHWeapon* weapon) {
    return weapon && weapon->Data && weapon->Data->WeaponType == like.Data->WeaponType;
  }));
}

std::array<const BotArsenal::VHWeapon*, 5> BotArsenal::Everything() const {
  return {held_, holstered_[0], holstered_[1], holstered_[2], holstered_[3]};
}

bool BotArsenal::Wants(const VHWeapon& weapon) const {
  if (!weapon.Data) {
    return false;
  }
  // With one primary carried, 1 < 2 accepts another; with one secondary carried, 1 < 1 refuses it.
  const int most = weapon.Data->WeaponType == VHWeaponType::Primary ? 2 : 1;
  return CountOfType(weapon) < most;
}

}  // namespace varnhold_app
