/*
 * Holds a capsule's centre, radius, height and axis, and turns them into a Bullet shape or into
 * triangles. The setters call ShapeChanged only when a value differs from the stored one.
 * CreateShape and AppendShapeTriangles both pass the same inputs through ScaledCapsule, so the two
 * agree on the scaled radius and height.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/NumberText.h"
#include "engine/core/SetIfChanged.h"
#include "engine/physics/PrimitiveShapes.h"
#include "engine/physics/ShapeTriangles.h"

namespace engine {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type) {
  type.Name("CapsuleCollider")
      .Inherits<Collider>()
      .Field("center", &CapsuleCollider::center_)
      .Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::SetCenter(const Vector3& center) {
  if (SetIfChanged(center_, center)) {
    ShapeChanged();
  }
}

void CapsuleCollider::SetRadius(float radius) {
  if (SetIfChanged(radius_, radius)) {
    ShapeChanged();
  }
}

void CapsuleCollider::SetHeight(float height) {
  if (SetIfChanged(height_, height)) {
    ShapeChanged();
  }
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  if (SetIfChanged(direction_, direction)) {
    ShapeChanged();
  }
}

std::string CapsuleCollider::Problem() const {
  std::string problem;
  if (!std::isfinite(radius_) || !(radius_ > 0)) {
    problem = "radius " + NumberText(radius_) + " is not a number > 0";
  }
  if (!std::isfinite(height_) || !(height_ >= 0)) {
    // The separator appears only after a radius problem, so both faults can be reported in one
    // string.
    problem += (problem.empty() ? "" : "; ") + std::string("height ") + NumberText(height_) +
               " is not a number >= 0";
  }
  return problem;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
  // Relies on the order of the enum: X, Y and Z are 0, 1 and 2, used directly as axis numbers.
  const int axis = static_cast<int>(direction_);
  const primitive_shapes::CapsuleSize size = primitive_shapes::ScaledCapsule(radius_, height_, axis, scale);
  return primitive_shapes::MakeCapsule(size.radius, size.height, axis);
}

void CapsuleCollider::AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                                           std::vector<int>& indices) const {
  const int axis = static_cast<int>(direction_);
  const primitive_shapes::CapsuleSize size = primitive_shapes::ScaledCapsule(radius_, height_, axis, scale);
  // The second argument is half the straight part, not the full height: height 2 and radius 0.5
  // give 1 - 0.5 = 0.5.
  shape_triangles::AppendCapsule(size.radius, 0.5f * size.height - size.radius, axis, vertices, indices);
}

}  // namespace engine
