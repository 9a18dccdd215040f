#pragma once

#include <optional>
#include <string>

#include "engine/content/AssetRef.h"
#include "engine/core/StaticEvent.h"
#include "engine/ui/Sprite.h"

namespace Varnhold::ThirdPersonController {

// The weapon HUD's inputs. Player and weapon code raise these and never touch the HUD itself, so
// a scene without a HUD works the same with nothing shown.
class VHUIActions {
 public:
  VHUIActions() = delete;

  // (state, itemSprite, itemName): show the pick-up prompt with this icon and name, or hide it.
  static inline engine::StaticEvent<bool, engine::AssetRef<engine::Sprite>, std::optional<std::string>>
      ShowItemPickUp;
  // (index, weaponImage, currentAmmo, totalAmmo): show and fill the weapon panel of a HUD index.
  static inline engine::StaticEvent<int, engine::AssetRef<engine::Sprite>, int, int> SetPrimaryWeaponUI;
  // (state): show or hide the group of weapon panels.
  static inline engine::StaticEvent<bool> SetWeaponUI;
};

}  // namespace Varnhold::ThirdPersonController
