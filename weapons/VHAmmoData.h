#pragma once

#include <string>

#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/ui/Sprite.h"

namespace Varnhold::ThirdPersonController {

// One kind of ammunition, shared by reference and never written at run time.
class VHAmmoData : public engine::DataAsset {
 public:
  std::string AmmoType;                        // the inventory key, also the name in the pick-up prompt
  engine::AssetRef<engine::Sprite> AmmoImage;  // the pick-up prompt's icon

  static void Reflect(engine::TypeBuilder<VHAmmoData>& type);
};

}  // namespace Varnhold::ThirdPersonController
