#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/content/FieldTraits.h"

// How the first-person mover goes this frame: each mode has its own speed.
enum class MoveMode : std::int32_t { Walk = 0, Crouch = 1, Run = 2 };

template <>
struct engine::EnumNames<MoveMode> {
  static constexpr std::array<std::pair<MoveMode, const char*>, 3> kValues{
      {{MoveMode::Walk, "Walk"}, {MoveMode::Crouch, "Crouch"}, {MoveMode::Run, "Run"}}};
};
