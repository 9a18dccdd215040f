#pragma once

#include <set>
#include <string>

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

// An on-screen button that holds the virtual button it names while a finger (or the mouse) is
// pressed on it, for the registry's held, went-down and came-up answers.
class OnScreenButton final : public Component, public PointerTarget {
 public:
  static void Reflect(TypeBuilder<OnScreenButton>& type);

  std::string buttonName = "Fire";

  // Also callable from content (editor-bound events): hold or let go of the button.
  void Press();
  void Release();
  [[nodiscard]] bool pressed() const { return !pointers_.empty() || pressedByCall_; }

  [[nodiscard]] unsigned TakenPointerSteps() const override { return kPointerPress | kPointerRelease; }
  void OnPointerPressed(PointerEvent& eventData) override;
  void OnPointerReleased(PointerEvent& eventData) override;
  void OnDisabled() override;

 private:
  void Hold(bool wasPressed);
  void LetGo(bool wasPressed);

  std::set<int> pointers_;  // the pointers pressed on it now
  bool pressedByCall_ = false;
};

}  // namespace engine
