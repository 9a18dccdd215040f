#pragma once

#include "engine/content/EditorEvent.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises `onClick` when pressed and released over it while interactable. A disabled Button
// component ignores taps altogether (they go to whatever handles them further up).
class Button final : public Selectable, public IPointerClickHandler {
 public:
  static void Reflect(TypeBuilder<Button>& type);

  [[nodiscard]] EditorEvent& onClick() { return onClick_; }

  void OnPointerClick(PointerEventData& eventData) override;

 private:
  EditorEvent onClick_;
};

}  // namespace engine
