/*
 * Coordinates toggles that form one choice. The group holds references in joining order and
 * changes states only through the toggles' own setters, so their marks and events follow. Those
 * setters call back into the group, to AnyTogglesOn and NotifyToggleOn, while it is still looping.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>
#include "engine/content/TypeRegistry.h"

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& type) {
  type.Name("ToggleGroup").Field("allowNone", &ToggleGroup::allowNone_);
}

// Returns a copy without the references that no longer resolve. Loops run over this copy, so a
// callback that makes a toggle join or leave does not disturb them.
std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> live;
  for (const Ref<Toggle>& toggle : toggles_) {
    if (Toggle* found = toggle.Get()) {
      live.push_back(found);
    }
  }
  return live;
}

bool ToggleGroup::AnyTogglesOn() const {
  const std::vector<Toggle*> live = toggles();
  return std::any_of(live.begin(), live.end(), [](const Toggle* toggle) { return toggle->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on = toggles();
  std::erase_if(on, [](const Toggle* toggle) { return !toggle->isOn(); });
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allowed = allowNone_;
  // Lifted for the loop, because Toggle::Set would otherwise refuse to switch off the last toggle
  // that is on.
  allowNone_ = true;
  for (Toggle* toggle : toggles()) {
    if (notify) {
      toggle->SetIsOn(false);
    } else {
      toggle->SetIsOnWithoutNotify(false);
    }
  }
  allowNone_ = allowed;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& member) { return !member.IsValid(); });
  // Registering twice keeps the toggle's first place in the order, which OnBegin uses to choose.
  if (std::none_of(toggles_.begin(), toggles_.end(),
                   [&](const Ref<Toggle>& member) { return member == &toggle; })) {
    toggles_.emplace_back(&toggle);
  }
}

void ToggleGroup::UnregisterToggle(const Toggle& toggle) {
  std::erase_if(toggles_,
                [&](const Ref<Toggle>& member) { return !member.IsValid() || member.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(const Toggle& toggle, bool notify) {
  for (Toggle* other : toggles()) {
    if (other == &toggle) {
      continue;
    }
    if (notify) {
      other->SetIsOn(false);
    } else {
      other->SetIsOnWithoutNotify(false);
    }
  }
}

void ToggleGroup::OnBegin() {
  const std::vector<Toggle*> on = ActiveToggles();
  if (on.empty()) {
    const std::vector<Toggle*> members = toggles();
    if (!allowNone_ && !members.empty()) {
      members.front()->SetIsOn(true);
    }
    return;
  }
  // Starts at 1 to spare the first: with A off, B and C on, B stays on and C goes off.
  for (std::size_t i = 1; i < on.size(); ++i) {
    on[i]->SetIsOn(false);
  }
}

}  // namespace engine
