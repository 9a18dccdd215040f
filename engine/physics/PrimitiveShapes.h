#pragma once

// Bullet shapes for the primitive colliders, sized in world metres. Internal to engine/physics.

#include <memory>

#include "engine/core/Math.h"

class btCollisionShape;

namespace engine::primitive_shapes {

inline constexpr float kMinSize = 1e-3f;  // metres; smaller shapes are grown to this

std::unique_ptr<btCollisionShape> MakeBox(const Vector3& halfExtents);
std::unique_ptr<btCollisionShape> MakeSphere(float radius);
// `height` is the whole length including the round ends; `axis` 0 = x, 1 = y, 2 = z.
std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int axis);

struct CapsuleSize {
  float radius;
  float height;  // whole length, >= 2 * radius
};
// A capsule's size at world scale `scale`: the axis scales the height, the larger of the other
// two the radius.
CapsuleSize ScaledCapsule(float radius, float height, int axis, const Vector3& scale);

}  // namespace engine::primitive_shapes
