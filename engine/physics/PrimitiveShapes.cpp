/*
 * Builds Bullet box, sphere and capsule shapes from sizes that may be negative, tiny or not
 * finite, passing them through Usable first so that Bullet gets positive extents.
 */
#include "engine/physics/PrimitiveShapes.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConversions.h"

namespace engine::primitive_shapes {
namespace {

constexpr float kBoxMargin = 0.04f;  // metres, Bullet's default collision margin

// Drops the sign a mirrored scale brings and turns NaN or infinity into the minimum: -2 gives 2,
// while 0 and NaN give 0.001.
float Usable(float size) {
  return std::isfinite(size) ? std::max(std::abs(size), kMinSize) : kMinSize;
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeBox(const Vector3& halfExtents) {
  const Vector3 half(Usable(halfExtents.x), Usable(halfExtents.y), Usable(halfExtents.z));
  auto box = std::make_unique<btBoxShape>(bullet::ToBullet(half));
  // Bullet keeps the margin inside the box; a margin thicker than the box would turn it inside out.
  box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
  return box;
}

std::unique_ptr<btCollisionShape> MakeSphere(float radius) {
  return std::make_unique<btSphereShape>(Usable(radius));
}

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int axis) {
  const float r = Usable(radius);
  // Bullet wants the length between the centres of the end balls: radius 0.5 and height 2 leave 1,
  // while height 0.6 leaves 0, a plain ball.
  const float straight = std::max(0.0f, (std::isfinite(height) ? height : 0.0f) - 2.0f * r);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, straight);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, straight);
    default:
      return std::make_unique<btCapsuleShape>(r, straight);
  }
}

CapsuleSize ScaledCapsule(float radius, float height, int axis, const Vector3& scale) {
  const int a = std::clamp(axis, 0, 2);
  // With axis 1 and scale (1, 3, 2), radius 0.5 and height 2 become radius 1 and height 6.
  const float radial = std::max(std::abs(scale[(a + 1) % 3]), std::abs(scale[(a + 2) % 3]));
  const float r = Usable(radius * radial);
  const float h = std::isfinite(height) ? std::abs(height * scale[a]) : 0.0f;
  return {r, std::max(h, 2.0f * r)};
}

}  // namespace engine::primitive_shapes
