#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

Color Scaled(const Color& color, float multiplier) {
  return {color.r * multiplier, color.g * multiplier, color.b * multiplier, color.a * multiplier};
}

}  // namespace

void Selectable::Reflect(TypeBuilder<Selectable>& type) {
  type.Field("interactable", &Selectable::interactable_)
      .Field("targetGraphic", &Selectable::targetGraphic_)
      .Field("colors", &Selectable::colors_);
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) {
    return State::Disabled;
  }
  return pressingPointers_.empty() ? State::Normal : State::Pressed;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (IsInteractable()) {
    pressingPointers_.insert(eventData.pointerId);
    ApplyTint(CurrentState());
  }
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  pressingPointers_.erase(eventData.pointerId);
  ApplyTint(CurrentState());
}

// Every frame, since an enclosing canvas group can change whether the widget is usable.
void Selectable::LateUpdate() {
  ApplyTint(CurrentState());
}

void Selectable::OnDisable() {
  pressingPointers_.clear();
  ApplyTint(State::Normal);
}

void Selectable::ApplyTint(State state) const {
  Graphic* graphic = targetGraphic_.Get();
  if (!graphic) {
    return;
  }
  switch (state) {
    case State::Normal:
      graphic->SetTint(Scaled(colors_.normalColor, colors_.colorMultiplier));
      break;
    case State::Pressed:
      graphic->SetTint(Scaled(colors_.pressedColor, colors_.colorMultiplier));
      break;
    case State::Disabled:
      graphic->SetTint(Scaled(colors_.disabledColor, colors_.colorMultiplier));
      break;
  }
}

}  // namespace engine
