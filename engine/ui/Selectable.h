#pragma once

#include <set>

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/StateColors.h"

namespace engine {

// Base of the widgets a player operates (buttons, toggles, sliders): the interactable flag and
// the press feedback, a tint of `tinted` by state. A widget takes input only while it is
// interactable, enabled, and no enclosing canvas group forbids it.
class Selectable : public Component, public PointerTarget {
 public:
  enum class State { Normal, Pressed, Disabled };

  static void Reflect(TypeBuilder<Selectable>& type);

  [[nodiscard]] bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  [[nodiscard]] const Ref<Graphic>& tinted() const { return tinted_; }
  void SetTargetGraphic(Graphic* graphic) { tinted_ = Ref<Graphic>(graphic); }
  [[nodiscard]] const StateColors& colors() const { return colors_; }
  void SetColors(const StateColors& colors) { colors_ = colors; }

  [[nodiscard]] bool IsInteractable() const;
  [[nodiscard]] State CurrentState() const;

  [[nodiscard]] unsigned TakenPointerSteps() const override { return kPointerPress | kPointerRelease; }
  void OnPointerPressed(PointerEvent& eventData) override;
  void OnPointerReleased(PointerEvent& eventData) override;
  void OnLateFrame() override;
  void OnDisabled() override;

 private:
  void ApplyTint(State state) const;

  bool interactable_ = true;
  Ref<Graphic> tinted_;
  StateColors colors_;
  std::set<int> pressingPointers_;  // pointer ids held down on this widget
};

}  // namespace engine
