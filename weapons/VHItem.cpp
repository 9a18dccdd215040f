/*
 * Registers the inventory stack's name, kind and amount for reflection, each under its member's
 * own name.
 */
#include "weapons/VHItem.h"

#include "engine/content/TypeRegistry.h"

namespace Varnhold::ThirdPersonController {

void VHItem::Reflect(engine::TypeBuilder<VHItem>& type) {
  type.Name("VHItem")
      .Field("ItemName", &VHItem::ItemName)
      .Field("ItemType", &VHItem::ItemType)
      .Field("ItemAmount", &VHItem::ItemAmount);
}

}  // namespace Varnhold::ThirdPersonController
