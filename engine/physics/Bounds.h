#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in world space, metres.
struct Bounds {
  Vector3 center{0};
  Vector3 extents{0};  // half the size along each axis, >= 0

  static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }
  [[nodiscard]] Vector3 min() const { return center - extents; }
  [[nodiscard]] Vector3 max() const { return center + extents; }
  [[nodiscard]] Vector3 size() const { return extents * 2.0f; }
  [[nodiscard]] bool Contains(const Vector3& point) const {
    const Vector3 offset = glm::abs(point - center);
    return offset.x <= extents.x && offset.y <= extents.y && offset.z <= extents.z;
  }
};

}  // namespace engine
