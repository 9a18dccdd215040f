#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueChangedEvent.h"

namespace engine {

class ToggleGroup;

// An on/off switch flipped by a click. `valueChanged` hears the new state only when the state
// really changes, whether a player or code changed it. In a group, switching one on first switches
// the others off (each of them notified), and only then notifies the one switched on; a group
// that does not allow all off refuses to switch its last one off.
class Toggle final : public Selectable {
 public:
  static void Reflect(TypeBuilder<Toggle>& type);

  [[nodiscard]] bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  [[nodiscard]] ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);
  // The check mark: shown while on, hidden while off.
  [[nodiscard]] const Ref<Graphic>& graphic() const { return graphic_; }
  void SetGraphic(Graphic* graphic);
  [[nodiscard]] ValueChangedEvent<bool>& valueChanged() { return valueChanged_; }

  [[nodiscard]] unsigned TakenPointerSteps() const override {
    return kPointerPress | kPointerRelease | kPointerClick;
  }
  void OnPointerClicked(PointerEvent& eventData) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic() const;

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
  ValueChangedEvent<bool> valueChanged_;
};

}  // namespace engine
