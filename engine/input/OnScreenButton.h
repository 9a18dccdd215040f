#pragma once

#include <set>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

// An on-screen button that holds the virtual button it names while a finger (or the mouse) is
// pressed on it, for the registry's held, went-down and came-up answers.
class OnScreenButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  static void Reflect(TypeBuilder<OnScreenButton>& type);

  std::string buttonName = "Fire";

  // Also callable from content (editor-bound events): hold or let go of the button.
  void Press();
  void Release();
  [[nodiscard]] bool pressed() const { return !pointers_.empty() || pressedByCall_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnDisable() override;

 private:
  void Hold(bool wasPressed);
  void LetGo(bool wasPressed);

  std::set<int> pointers_;  // the pointers pressed on it now
  bool pressedByCall_ = false;
};

}  // namespace engine
