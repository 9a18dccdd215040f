#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/content/FieldTraits.h"

namespace Varnhold::ThirdPersonController {

// The primary holster a carried primary weapon belongs to; None for every other weapon and for
// one lying on the ground.
enum class WeaponSlot : std::int32_t { None = 0, First = 1, Second = 2 };

}  // namespace Varnhold::ThirdPersonController

template <>
struct engine::EnumNames<Varnhold::ThirdPersonController::WeaponSlot> {
  using Type = Varnhold::ThirdPersonController::WeaponSlot;
  static constexpr std::array<std::pair<Type, const char*>, 3> kValues{
      {{Type::None, "None"}, {Type::First, "First"}, {Type::Second, "Second"}}};
};
