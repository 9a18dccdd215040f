#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/content/FieldTraits.h"

namespace Varnhold::ThirdPersonController {

// The abilities a player root can be configured with; only Shooter changes anything (it brings
// picking up, switching and using weapons).
enum class PlayerState : std::int32_t { Shooter = 0, None = 1 };

}  // namespace Varnhold::ThirdPersonController

template <>
struct engine::EnumNames<Varnhold::ThirdPersonController::PlayerState> {
  using PlayerState = Varnhold::ThirdPersonController::PlayerState;
  static constexpr std::array<std::pair<PlayerState, const char*>, 2> kValues{
      {{PlayerState::Shooter, "Shooter"}, {PlayerState::None, "None"}}};
};
