#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Math.h"

namespace Varnhold::ThirdPersonController {

// A weapon's local placement under the attachment point it hangs from.
struct VHWeaponPositionData {
  engine::Vector3 Position{0};  // metres, relative to the attachment point
  engine::Vector3 Rotation{0};  // Euler degrees, applied z first, then x, then y

  [[nodiscard]] engine::Quaternion LocalRotation() const;

  static void Reflect(engine::TypeBuilder<VHWeaponPositionData>& type);
};

}  // namespace Varnhold::ThirdPersonController
