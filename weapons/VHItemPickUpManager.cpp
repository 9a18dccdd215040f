/*
 * Completes a pick-up by reading the tag of the context's current item and sending it down one of
 * two paths. Weapons are handed to the weapon handler, while ammunition is merged into the
 * inventory before the item is destroyed and the prompt hidden. With no current item, or another
 * tag, nothing happens.
 */
#include "weapons/VHItemPickUpManager.h"

#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "player/VHPlayerContext.h"
#include "weapons/VHPickUpAmmo.h"
#include "weapons/VHPlayerInventory.h"
#include "weapons/VHUIActions.h"
#include "weapons/VHWeaponHandler.h"

namespace Varnhold::ThirdPersonController {

void VHItemPickUpManager::OnItemPickUp(VHPlayerContext& context) const {
  const engine::SceneObject* item = context.CurrentPickUpItem.Get();
  if (item == nullptr) {
    return;
  }
  if (item->tag() == "Weapon") {
    context.WeaponHandler().OnWeaponPickUP(context);
  } else if (item->tag() == "Ammo") {
    PickUpAmmo(context);
  }
}

// An ammunition item without its component still goes: the HUD is refreshed, the item destroyed.
void VHItemPickUpManager::PickUpAmmo(VHPlayerContext& context) {
  engine::SceneObject& item = *context.CurrentPickUpItem;
  if (const VHPickUpAmmo* ammo = item.GetComponent<VHPickUpAmmo>()) {
    context.Inventory().AddItem(VHItem{
        .ItemName = ammo->GetItemName(), .ItemType = VHItemType::Bullet, .ItemAmount = ammo->Ammount()});
  }
  // Comes after AddItem so that the refresh can already see the new total.
  context.UpdateAmmo();
  item.world().Destroy(item);
  VHUIActions::ShowItemPickUp.Raise(false, {}, std::nullopt);
}

}  // namespace Varnhold::ThirdPersonController
