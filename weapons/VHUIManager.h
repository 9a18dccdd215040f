#pragma once

#include <optional>
#include <string>

#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "weapons/VHItemUI.h"

namespace Varnhold::ThirdPersonController {

// The weapon HUD: the pick-up prompt and one panel per carried weapon position, filled from the
// three events of VHUIActions while the component is enabled. Everything starts hidden; a weapon
// panel, once shown, stays shown and only the group around the four panels comes and goes.
class VHUIManager : public engine::Component {
 public:
  VHItemUI _itemPickUpUI;       // the pick-up prompt: icon and item name
  VHItemUI _primaryWeaponUI1;   // HUD index 1: the primary weapon of the first holster
  VHItemUI _primaryWeaponUI2;   // HUD index 2: the primary weapon of the second holster
  VHItemUI _secondaryWeaponUI;  // HUD index 3
  VHItemUI _meleeWeaponUI;      // HUD index 4: icon only, its text is left as content set it
  engine::Ref<engine::SceneObject> _weaponPanels;  // the group holding the four weapon panels

  static void Reflect(engine::TypeBuilder<VHUIManager>& type);

  void ShowItemPickUp(bool state, engine::AssetRef<engine::Sprite> itemSprite,
                      std::optional<std::string> itemName);
  void SetPrimaryWeaponUI(int index, engine::AssetRef<engine::Sprite> weaponImage, int currentAmmo,
                          int totalAmmo);
  void SetWeaponUI(bool state);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnBegin() override;

 private:
  [[nodiscard]] VHItemUI* WeaponPanelOf(int index);
};

}  // namespace Varnhold::ThirdPersonController
