#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/content/FieldTraits.h"

namespace Varnhold::ThirdPersonController {

// Where a weapon is carried out of the hand, which switch animation and HUD panel it takes, and
// whether the crosshair shows and the spine turns toward the aim (neither for Melee).
enum class VHWeaponType : std::int32_t { Primary = 0, Secondary = 1, Melee = 2 };

}  // namespace Varnhold::ThirdPersonController

template <>
struct engine::EnumNames<Varnhold::ThirdPersonController::VHWeaponType> {
  using Type = Varnhold::ThirdPersonController::VHWeaponType;
  static constexpr std::array<std::pair<Type, const char*>, 3> kValues{
      {{Type::Primary, "Primary"}, {Type::Secondary, "Secondary"}, {Type::Melee, "Melee"}}};
};
