#pragma once

#include <array>
#include <utility>

#include "engine/content/FieldTraits.h"

namespace engine {

// Where a text sits in its rectangle: vertically upper / middle / lower, horizontally left /
// center / right.
enum class TextAlign {
  TopLeft,
  TopCenter,
  TopRight,
  CenterLeft,
  Centered,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

template <>
struct EnumNames<TextAlign> {
  static constexpr std::array<std::pair<TextAlign, const char*>, 9> kValues{{
      {TextAlign::TopLeft, "TopLeft"},
      {TextAlign::TopCenter, "TopCenter"},
      {TextAlign::TopRight, "TopRight"},
      {TextAlign::CenterLeft, "CenterLeft"},
      {TextAlign::Centered, "Centered"},
      {TextAlign::CenterRight, "CenterRight"},
      {TextAlign::BottomLeft, "BottomLeft"},
      {TextAlign::BottomCenter, "BottomCenter"},
      {TextAlign::BottomRight, "BottomRight"},
  }};
};

}  // namespace engine
