#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/content/FieldTraits.h"

namespace Varnhold::ThirdPersonController {

// The kind of an inventory item; ammunition is the only one.
enum class VHItemType : std::int32_t { Bullet = 0 };

}  // namespace Varnhold::ThirdPersonController

template <>
struct engine::EnumNames<Varnhold::ThirdPersonController::VHItemType> {
  using Type = Varnhold::ThirdPersonController::VHItemType;
  static constexpr std::array<std::pair<Type, const char*>, 1> kValues{{{Type::Bullet, "Bullet"}}};
};
