/*
 * Tracks which pointers hold a widget down and tints its graphic to match. The state is derived
 * anew on each request from the interactable checks and the set of pressing pointers, then applied
 * on press, on release and every late frame.
 */
#include "engine/ui/Selectable.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

Color Scaled(const Color& color, float multiplier) {
  // Alpha is scaled as well: 0.5 with a multiplier of 2 becomes 1.
  return {color.r * multiplier, color.g * multiplier, color.b * multiplier, color.a * multiplier};
}

}  // namespace

void Selectable::Reflect(TypeBuilder<Selectable>& type) {
  type.Field("interactable", &Selectable::interactable_)
      .Field("tinted", &Selectable::tinted_)
      .Field("colors", &Selectable::colors_);
}

bool Selectable::IsInteractable() const {
  return interactable_ && isRunning() && CanvasGroup::AllowsInteraction(sceneObject());
}

Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) {
    return State::Disabled;
  }
  // With two fingers down, the widget stays Pressed until both have lifted.
  return pressingPointers_.empty() ? State::Normal : State::Pressed;
}

void Selectable::OnPointerPressed(PointerEvent& eventData) {
  if (IsInteractable()) {
    pressingPointers_.insert(eventData.pointerId);
    ApplyTint(CurrentState());
  }
}

void Selectable::OnPointerReleased(PointerEvent& eventData) {
  // Not guarded by IsInteractable, so a pointer is forgotten even if the widget was locked during
  // the press.
  pressingPointers_.erase(eventData.pointerId);
  ApplyTint(CurrentState());
}

// Every frame, since an enclosing canvas group can change whether the widget is usable.
void Selectable::OnLateFrame() {
  ApplyTint(CurrentState());
}

void Selectable::OnDisabled() {
  // The router skips components that are not running, so releases for these pointers may not
  // arrive.
  pressingPointers_.clear();
  ApplyTint(State::Normal);
}

void Selectable::ApplyTint(State state) const {
  Graphic* graphic = tinted_.Get();
  if (!graphic) {
    return;
  }
  switch (state) {
    case State::Normal:
      graphic->SetTint(Scaled(colors_.normalTint, colors_.tintMultiplier));
      break;
    case State::Pressed:
      graphic->SetTint(Scaled(colors_.pressedTint, colors_.tintMultiplier));
      break;
    case State::Disabled:
      graphic->SetTint(Scaled(colors_.disabledTint, colors_.tintMultiplier));
      break;
  }
}

}  // namespace engine
