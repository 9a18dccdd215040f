#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/core/Math.h"

namespace engine {

// The tints a widget puts on its target graphic in each state, times `colorMultiplier`.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;  // 1..5; brightens the tints beyond white

  static void Reflect(TypeBuilder<ColorBlock>& type) {
    type.Name("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier);
  }
};

}  // namespace engine
