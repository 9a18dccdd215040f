/*
 * Turns a centre and radius into a Bullet sphere and a matching triangle surface. Both come from
 * the same scaled and clamped radius, so they agree in size, and the setters announce a shape
 * change only when a value really changes.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/NumberText.h"
#include "engine/core/SetIfChanged.h"
#include "engine/physics/PrimitiveShapes.h"
#include "engine/physics/ShapeTriangles.h"

namespace engine {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) {
  type.Name("SphereCollider")
      .Inherits<Collider>()
      .Field("center", &SphereCollider::center_)
      .Field("radius", &SphereCollider::radius_);
}

void SphereCollider::SetCenter(const Vector3& center) {
  if (SetIfChanged(center_, center)) {
    ShapeChanged();
  }
}

void SphereCollider::SetRadius(float radius) {
  if (SetIfChanged(radius_, radius)) {
    ShapeChanged();
  }
}

// Judges the radius as set, before scaling; a bad value is reported here but left in place, and
// ScaledRadius makes it usable.
std::string SphereCollider::Problem() const {
  if (std::isfinite(radius_) && radius_ > 0) {
    return {};
  }
  return "radius " + NumberText(radius_) + " is not a number > 0";
}

// A radius of 0.5 under scale (1, -3, 2) gives 0.5 * 3 = 1.5. Mirrored scales and negative radii
// count by size, while a zero or non-finite radius becomes kMinSize.
float SphereCollider::ScaledRadius(const Vector3& scale) const {
  const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  return std::isfinite(radius_) ? std::max(std::abs(radius_) * largest, primitive_shapes::kMinSize)
                                : primitive_shapes::kMinSize;
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
  return primitive_shapes::MakeSphere(ScaledRadius(scale));
}

void SphereCollider::AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                                          std::vector<int>& indices) const {
  shape_triangles::AppendSphere(ScaledRadius(scale), vertices, indices);
}

}  // namespace engine
