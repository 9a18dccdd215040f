#pragma once

#include "engine/content/AssetRef.h"
#include "engine/ui/Sprite.h"

namespace Varnhold::ThirdPersonController {

// An item that can show its icon in the pick-up prompt.
class IItemImage {
 public:
  virtual ~IItemImage() = default;
  [[nodiscard]] virtual engine::AssetRef<engine::Sprite> GetItemImage() const = 0;
};

}  // namespace Varnhold::ThirdPersonController
