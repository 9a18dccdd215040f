#include "engine/ui/Button.h"

namespace engine {

void Button::Reflect(TypeBuilder<Button>& type) {
  type.Name("Button").Inherits<Selectable>().Field("onClick", &Button::onClick_);
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
  if (IsInteractable()) {
    onClick_.Invoke();
  }
}

}  // namespace engine
