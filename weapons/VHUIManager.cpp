/*
 * Turns the static HUD events into changes of panels, icons and texts. Enabling the component
 * subscribes its three handlers and disabling it removes them, while OnBegin hides everything.
 * Weapon updates go through WeaponPanelOf, which maps a HUD index to its group, and then through
 * small helpers that skip elements a group does not have.
 */
#include "weapons/VHUIManager.h"

#include <string>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "weapons/VHUIActions.h"

namespace Varnhold::ThirdPersonController {
namespace {

// Has to equal the index that the weapon code raises for melee weapons.
constexpr int kMeleeIndex = 4;

void SetPanelActive(const VHItemUI& group, bool active) {
  if (group.UIPanel) {
    group.UIPanel->SetActive(active);
  }
}

void SetIcon(const VHItemUI& group, engine::AssetRef<engine::Sprite> sprite) {
  if (group.ItemImage) {
    group.ItemImage->SetSprite(std::move(sprite));
  }
}

void SetCaption(const VHItemUI& group, std::string text) {
  if (group.ItemText) {
    group.ItemText->SetText(std::move(text));
  }
}

}  // namespace

void VHUIManager::Reflect(engine::TypeBuilder<VHUIManager>& type) {
  type.Name("VHUIManager")
      .Field("_itemPickUpUI", &VHUIManager::_itemPickUpUI)
      .Field("_primaryWeaponUI1", &VHUIManager::_primaryWeaponUI1)
      .Field("_primaryWeaponUI2", &VHUIManager::_primaryWeaponUI2)
      .Field("_secondaryWeaponUI", &VHUIManager::_secondaryWeaponUI)
      .Field("_meleeWeaponUI", &VHUIManager::_meleeWeaponUI)
      .Field("_weaponPanels", &VHUIManager::_weaponPanels);
}

void VHUIManager::OnEnabled() {
  VHUIActions::ShowItemPickUp.Add(this, &VHUIManager::ShowItemPickUp);
  VHUIActions::SetPrimaryWeaponUI.Add(this, &VHUIManager::SetPrimaryWeaponUI);
  VHUIActions::SetWeaponUI.Add(this, &VHUIManager::SetWeaponUI);
}

void VHUIManager::OnDisabled() {
  // The events are static and outlive this component, so each handler added in OnEnabled has to be
  // removed here, or a later Raise would still hold a pointer to it.
  VHUIActions::ShowItemPickUp.Remove(this, &VHUIManager::ShowItemPickUp);
  VHUIActions::SetPrimaryWeaponUI.Remove(this, &VHUIManager::SetPrimaryWeaponUI);
  VHUIActions::SetWeaponUI.Remove(this, &VHUIManager::SetWeaponUI);
}

void VHUIManager::OnBegin() {
  for (const VHItemUI* group :
       {&_itemPickUpUI, &_primaryWeaponUI1, &_primaryWeaponUI2, &_secondaryWeaponUI, &_meleeWeaponUI}) {
    SetPanelActive(*group, false);
  }
  // The surrounding group is hidden as well, so a panel that SetPrimaryWeaponUI activates shows up
  // only once SetWeaponUI(true) has been raised.
  SetWeaponUI(false);
}

void VHUIManager::ShowItemPickUp(bool state, engine::AssetRef<engine::Sprite> itemSprite,
                                 std::optional<std::string> itemName) {
  SetPanelActive(_itemPickUpUI, state);
  // Icon and caption are written even when hiding, so a hide raised with no sprite and no name
  // also clears what the last item left behind.
  SetIcon(_itemPickUpUI, std::move(itemSprite));
  SetCaption(_itemPickUpUI, itemName.value_or(""));
}

void VHUIManager::SetPrimaryWeaponUI(int index, engine::AssetRef<engine::Sprite> weaponImage, int currentAmmo,
                                     int totalAmmo) {
  VHItemUI* group = WeaponPanelOf(index);
  if (group == nullptr) {
    return;
  }
  SetPanelActive(*group, true);
  SetIcon(*group, std::move(weaponImage));
  if (index != kMeleeIndex) {
    // Rounds in the magazine come first, then those carried: 12 and 90 read "12/90".
    SetCaption(*group, std::to_string(currentAmmo) + "/" + std::to_string(totalAmmo));
  }
}

void VHUIManager::SetWeaponUI(bool state) {
  if (_weaponPanels) {
    _weaponPanels->SetActive(state);
  }
}

// An index outside 1 to 4 gives null, and SetPrimaryWeaponUI then leaves the HUD as it is.
VHItemUI* VHUIManager::WeaponPanelOf(int index) {
  switch (index) {
    case 1:
      return &_primaryWeaponUI1;
    case 2:
      return &_primaryWeaponUI2;
    case 3:
      return &_secondaryWeaponUI;
    case kMeleeIndex:
      return &_meleeWeaponUI;
    default:
      return nullptr;
  }
}

}  // namespace Varnhold::ThirdPersonController
