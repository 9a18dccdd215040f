#include "weapons/VHPlayerWeaponSwitch.h"

#include <array>
#include <optional>
#include <string>

#include "enemies/CommonFunctions.h"
#include "player/VHInputHandler.h"
#include "player/VHInputKeys.h"
#include "player/VHPlayerContext.h"
#include "weapons/VHWeapon.h"
#include "weapons/VHWeaponData.h"

namespace Varnhold::ThirdPersonController {
namespace {

// What the hand holds, as the switch table tells it apart.
enum class Held { Nothing, FirstPrimary, SecondPrimary, Secondary, Melee };

struct SwitchRow {
  int trigger = 0;       // "Switch<trigger>", 0: no switch
  bool needsOwn = true;  // the button's own holster must hold a weapon
};

// By button (1..4), then by Held. Pressing the button of the weapon in the hand holsters it with
// the same animation that draws it, so that row needs nothing.
constexpr std::array<std::array<SwitchRow, 5>, 4> kSwitchTable = {{
    {{{1, true}, {1, false}, {4, true}, {8, true}, {14, true}}},
    {{{2, true}, {3, true}, {2, false}, {9, true}, {15, true}}},
    {{{5, true}, {6, true}, {7, true}, {5, false}, {16, true}}},
    {{{10, true}, {12, true}, {13, true}, {11, true}, {10, false}}},
}};

std::optional<Held> WhatIsHeld(const VHWeapon* weapon) {
  if (weapon == nullptr) {
    return Held::Nothing;
  }
  switch (weapon->Data->WeaponType) {
    case VHWeaponType::Secondary:
      return Held::Secondary;
    case VHWeaponType::Melee:
      return Held::Melee;
    case VHWeaponType::Primary:
      break;
  }
  switch (weapon->WeaponSlot) {
    case WeaponSlot::First:
      return Held::FirstPrimary;
    case WeaponSlot::Second:
      return Held::SecondPrimary;
    case WeaponSlot::None:
      break;
  }
  return std::nullopt;  // a primary weapon without a holster matches no row
}

const std::string& SwitchButton(int button) {
  static const std::array<const std::string*, 4> kButtons = {&VHInputKeys::Switch1, &VHInputKeys::Switch2,
                                                             &VHInputKeys::Switch3, &VHInputKeys::Switch4};
  return *kButtons[static_cast<std::size_t>(button - 1)];
}

}  // namespace

void VHPlayerWeaponSwitch::Execute() {
  if (_context->Animator().IsBusy()) {
    return;
  }
  for (int button = 1; button <= 4; ++button) {
    if (_context->Input().GetButtonDown(SwitchButton(button))) {
      if (const int trigger = TriggerFor(button); trigger != 0) {
        _context->Animator().WeaponSwitch(trigger);
      }
      return;
    }
  }
}

int VHPlayerWeaponSwitch::TriggerFor(int button) const {
  const std::optional<Held> held = WhatIsHeld(_context->CurrentWeapon.Get());
  if (!held) {
    return 0;
  }
  const SwitchRow& row = kSwitchTable[static_cast<std::size_t>(button - 1)][static_cast<std::size_t>(*held)];
  const VHWeaponSlots& slots = _context->WeaponSlots();
  const std::array<const engine::Transform*, 4> holsters = {
      slots.PrimarySlot1.Get(), slots.PrimarySlot2.Get(), slots.SecondarySlot.Get(), slots.MeleeSlot.Get()};
  const engine::Transform* own = holsters[static_cast<std::size_t>(button - 1)];
  const bool ownHolds =
      own != nullptr && CommonFunctions::GetActiveChildTransform(own->sceneObject()) != nullptr;
  return !row.needsOwn || ownHolds ? row.trigger : 0;
}

}  // namespace Varnhold::ThirdPersonController
