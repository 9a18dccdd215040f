/*
 * Keeps a switch's state, its mark and its group in step. Clicks and the public setters end in
 * Set, which checks with the group, stores the state, lets the group switch the others off, and
 * then updates the mark and raises the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Reflect(TypeBuilder<Toggle>& type) {
  type.Name("Toggle")
      .Inherits<Selectable>()
      .Field("isOn", &Toggle::isOn_)
      .Field("group", &Toggle::group_)
      .Field("graphic", &Toggle::graphic_)
      .Field("valueChanged", &Toggle::valueChanged_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) {
    old->UnregisterToggle(*this);
  }
  group_ = Ref<ToggleGroup>(group);
  // A toggle that is not running yet joins later, in OnEnabled.
  if (group && isRunning()) {
    group->RegisterToggle(*this);
    if (isOn_) {
      group->NotifyToggleOn(*this, true);
    }
  }
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = Ref<Graphic>(graphic);
  ShowGraphic();
}

void Toggle::OnPointerClicked(PointerEvent& /*eventData*/) {
  if (IsInteractable()) {
    SetIsOn(!isOn_);
  }
}

void Toggle::OnEnabled() {
  if (ToggleGroup* group = group_.Get()) {
    group->RegisterToggle(*this);
  }
  ShowGraphic();
}

void Toggle::OnDisabled() {
  if (ToggleGroup* group = group_.Get()) {
    group->UnregisterToggle(*this);
  }
  Selectable::OnDisabled();
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) {
    return;
  }
  ToggleGroup* group = group_.Get();
  const bool grouped = group && group->isRunning() && isRunning();
  if (grouped && !on && !group->allowNone()) {
    // Counts as off for a moment, so that AnyTogglesOn reports on the other toggles alone.
    isOn_ = false;
    const bool othersOn = group->AnyTogglesOn();
    isOn_ = true;
    if (!othersOn) {
      return;  // the last one on stays on, and nothing changed
    }
  }
  // Stored before the group is told: the others may go off only because AnyTogglesOn already finds
  // this one on.
  isOn_ = on;
  if (grouped && on) {
    group->NotifyToggleOn(*this, notify);
  }
  ShowGraphic();
  if (notify) {
    valueChanged_.Raise(isOn_);
  }
}

void Toggle::ShowGraphic() const {
  if (Graphic* mark = graphic_.Get()) {
    mark->SetFadeAlpha(isOn_ ? 1.0f : 0.0f);
  }
}

}  // namespace engine
