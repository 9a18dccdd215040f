#pragma once

#include <cstdint>
#include <string>

#include "engine/content/ContentFwd.h"
#include "weapons/VHItemType.h"

namespace Varnhold::ThirdPersonController {

// One carried stack of the inventory. ItemName alone is the key, compared exactly.
struct VHItem {
  std::string ItemName;  // the ammunition's AmmoType
  VHItemType ItemType = VHItemType::Bullet;
  std::int32_t ItemAmount = 0;  // rounds carried outside the magazines

  static void Reflect(engine::TypeBuilder<VHItem>& type);
};

}  // namespace Varnhold::ThirdPersonController
