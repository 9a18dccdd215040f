/*
 * Looks an object up in a freshly updated UI layout in a single pass, finding nothing when the
 * world has no UI system.
 */
#include "app/ScreenElementCentre.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace varnhold_app {

std::optional<engine::Vector2> ScreenElementCentre::Of(engine::World& world,
                                                       const engine::SceneObject& target) {
  engine::UiSystem* ui = world.FindSystem<engine::UiSystem>();
  if (!ui) {
    return std::nullopt;
  }
  ui->UpdateLayout();
  const engine::UiElement* inside = nullptr;
  for (const engine::UiElement& element : ui->layout().elements()) {
    if (element.object == &target) {
      return element.screenRect.center();
    }
    // Kept only as a fallback: the loop goes on, as the target's own element may come later and
    // takes precedence.
    if (!inside && element.object->transform().IsChildOf(target.transform())) {
      inside = &element;
    }
  }
  return inside ? std::optional(inside->screenRect.center()) : std::nullopt;
}

}  // namespace varnhold_app
