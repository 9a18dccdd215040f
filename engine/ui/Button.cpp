/*
 * Raises the click event, which content reaches as the field `clicked`, only while the button is
 * interactable.
 */
#include "engine/ui/Button.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

void Button::Reflect(TypeBuilder<Button>& type) {
  type.Name("Button").Inherits<Selectable>().Field("clicked", &Button::clicked_);
}

void Button::OnPointerClicked(PointerEvent& /*eventData*/) {
  if (IsInteractable()) {
    clicked_.Raise();
  }
}

}  // namespace engine
