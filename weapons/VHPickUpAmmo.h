#pragma once

#include <cstdint>
#include <string>

#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "player/IItemImage.h"
#include "player/IItemName.h"
#include "weapons/VHAmmoData.h"

namespace Varnhold::ThirdPersonController {

// An ammunition item lying in the level (tag "Ammo", layer "ItemPickUp"): how many rounds of
// which kind it gives, and its icon and name for the pick-up prompt.
class VHPickUpAmmo : public engine::Component, public IItemImage, public IItemName {
 public:
  static void Reflect(engine::TypeBuilder<VHPickUpAmmo>& type);

  [[nodiscard]] int Ammount() const { return _ammount; }
  [[nodiscard]] engine::AssetRef<engine::Sprite> GetItemImage() const override;
  [[nodiscard]] std::string GetItemName() const override;

 private:
  engine::AssetRef<VHAmmoData> _data;
  std::int32_t _ammount = 0;  // rounds
};

}  // namespace Varnhold::ThirdPersonController
