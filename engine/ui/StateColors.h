#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/core/Math.h"

namespace engine {

// The tints a widget puts on its target graphic in each state, times `tintMultiplier`.
struct StateColors {
  Color normalTint{1, 1, 1, 1};
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  float tintMultiplier = 1;  // 1..5; brightens the tints beyond white

  static void Reflect(TypeBuilder<StateColors>& type) {
    type.Name("StateColors")
        .Field("normalTint", &StateColors::normalTint)
        .Field("pressedTint", &StateColors::pressedTint)
        .Field("disabledTint", &StateColors::disabledTint)
        .Field("tintMultiplier", &StateColors::tintMultiplier);
  }
};

}  // namespace engine
