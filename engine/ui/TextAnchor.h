#pragma once

#include <array>
#include <utility>

#include "engine/content/FieldTraits.h"

namespace engine {

// Where a text sits in its rectangle: vertically upper / middle / lower, horizontally left /
// center / right.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array<std::pair<TextAnchor, const char*>, 9> kValues{{
      {TextAnchor::UpperLeft, "UpperLeft"},
      {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},
      {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"},
      {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},
      {TextAnchor::LowerCenter, "LowerCenter"},
      {TextAnchor::LowerRight, "LowerRight"},
  }};
};

}  // namespace engine
