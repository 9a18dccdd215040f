#include "engine/ui/Canvas.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
  type.Name("Canvas").Field("renderMode", &Canvas::renderMode_).Field("drawOrder", &Canvas::drawOrder_);
}

void Canvas::SetSortingOrder(int order) {
  if (order != drawOrder_) {
    drawOrder_ = order;
    UiSystem::LayoutChanged(*this);
  }
}

// A scene with a canvas needs the UI system to lay it out and draw it, whoever built the scene.
void Canvas::OnLoaded() {
  world().System<UiSystem>();
}

void Canvas::OnEnabled() {
  world().System<UiSystem>().Add(*this);
}

void Canvas::OnDisabled() {
  world().System<UiSystem>().Remove(*this);
}

}  // namespace engine
