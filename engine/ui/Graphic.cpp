/*
 * Holds what drawable UI elements share: their colour factors and the notice to the layout when
 * they are enabled or disabled.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/UiSystem.h"
namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& type) {
  type.Field("color", &Graphic::color_).Field("takesPointer", &Graphic::takesPointer_);
}

void Graphic::SetFadeAlpha(float alpha) {
  fadeAlpha_ = math::Clamp01(alpha);
}

void Graphic::OnEnabled() {
  UiSystem::LayoutChanged(*this);
}

void Graphic::OnDisabled() {
  UiSystem::LayoutChanged(*this);
}

Color Graphic::DrawnColor() const {
  // The fade scales alpha alone: alphas 1 and 0.5 with fade 0.5 give 0.25.
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * fadeAlpha_};
}

}  // namespace engine
