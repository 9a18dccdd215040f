#pragma once

#include "engine/core/Math.h"

namespace engine {

// A half-line in world space; `direction` is unit length when built by the cameras.
struct Ray {
  Vector3 origin{0};
  Vector3 direction{0, 0, 1};

  [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
