#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/content/FieldTraits.h"

namespace Varnhold::ThirdPersonController {

// What "Fire" does with the weapon in the hand: None swings it (no ammunition, no reload), Auto
// fires in every frame the button is held, Semi once per press. Independent of VHWeaponType.
enum class FireType : std::int32_t { None = 0, Auto = 1, Semi = 2 };

}  // namespace Varnhold::ThirdPersonController

template <>
struct engine::EnumNames<Varnhold::ThirdPersonController::FireType> {
  using Type = Varnhold::ThirdPersonController::FireType;
  static constexpr std::array<std::pair<Type, const char*>, 3> kValues{
      {{Type::None, "None"}, {Type::Auto, "Auto"}, {Type::Semi, "Semi"}}};
};
