#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Selectable;
class UiLayout;

// Moves a selection between the widgets on screen without a pointer (a gamepad's directional
// pad): the candidates are the interactable selectables that the last layout placed and that a
// pointer could reach at their centre (a panel laid over them hides them).
class SelectableNavigation {
 public:
  // The candidate nearest to `from` in `direction` (a unit step left, right, up or down), or
  // nullptr when there is none that way. Without `from`, the one nearest the top-left corner.
  [[nodiscard]] static Selectable* Next(const UiLayout& layout, const Selectable* from,
                                        const Vector2& direction);
  // Where `selectable` is on screen by the last layout, if a pointer could reach it there.
  [[nodiscard]] static std::optional<Rect> ScreenRect(const UiLayout& layout, const Selectable& selectable);
};

}  // namespace engine
