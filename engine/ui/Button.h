#pragma once

#include "engine/content/EditorEvent.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises `clicked` when pressed and released over it while interactable. A disabled Button
// component ignores taps altogether (they go to whatever handles them further up).
class Button final : public Selectable {
 public:
  static void Reflect(TypeBuilder<Button>& type);

  [[nodiscard]] EditorEvent& clicked() { return clicked_; }

  [[nodiscard]] unsigned TakenPointerSteps() const override {
    return kPointerPress | kPointerRelease | kPointerClick;
  }
  void OnPointerClicked(PointerEvent& eventData) override;

 private:
  EditorEvent clicked_;
};

}  // namespace engine
