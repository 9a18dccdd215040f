#pragma once

#include "engine/core/Math.h"

namespace Varnhold {

// The one damage contract: every bullet hit and melee sweep reaches its victim through it (see
// CommonFunctions::ApplyDamage). Implemented by components, found on the hit object or above it.
class IDamageable {
 public:
  virtual ~IDamageable() = default;

  // `damage` is the health to remove; `damagePoint` a world position (a bullet's impact point, a
  // melee attacker's root), which no receiver reads.
  virtual void ApplyDamage(float damage, const engine::Vector3& damagePoint) = 0;
};

}  // namespace Varnhold
