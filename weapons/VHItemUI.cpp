/*
 * Registers the panel, text and image references of one HUD group, the type VHUIManager uses for
 * its own fields.
 */
#include "weapons/VHItemUI.h"

#include "engine/content/TypeRegistry.h"

namespace Varnhold::ThirdPersonController {

void VHItemUI::Reflect(engine::TypeBuilder<VHItemUI>& type) {
  type.Name("VHItemUI")
      .Field("UIPanel", &VHItemUI::UIPanel)
      .Field("ItemText", &VHItemUI::ItemText)
      .Field("ItemImage", &VHItemUI::ItemImage);
}

}  // namespace Varnhold::ThirdPersonController
