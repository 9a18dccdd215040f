/*
 * Holds a box's centre and size, reports a real change to either through ShapeChanged, and builds
 * both the Bullet shape and the triangles from half the scaled size.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/NumberText.h"
#include "engine/core/SetIfChanged.h"
#include "engine/physics/PrimitiveShapes.h"
#include "engine/physics/ShapeTriangles.h"

namespace engine {
namespace {

// Zero, negative, infinite and NaN components all fail, so one bad axis makes the whole size
// unusable.
bool UsableSize(const Vector3& size) {
  for (int axis = 0; axis < 3; ++axis) {
    if (!std::isfinite(size[axis]) || !(size[axis] > 0)) {
      return false;
    }
  }
  return true;
}

}  // namespace

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
  type.Name("BoxCollider")
      .Inherits<Collider>()
      .Field("center", &BoxCollider::center_)
      .Field("size", &BoxCollider::size_);
}

void BoxCollider::SetCenter(const Vector3& center) {
  if (SetIfChanged(center_, center)) {
    ShapeChanged();
  }
}

void BoxCollider::SetSize(const Vector3& size) {
  if (SetIfChanged(size_, size)) {
    ShapeChanged();
  }
}

std::string BoxCollider::Problem() const {
  if (UsableSize(size_)) {
    return {};
  }
  return "size " + NumberText(size_) + " needs every component > 0 (using their sizes, at least " +
         NumberText(primitive_shapes::kMinSize) + ")";
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
  // Passes half extents: a size of 2 at scale 3 gives 3 on that axis.
  return primitive_shapes::MakeBox(size_ * scale * 0.5f);
}

void BoxCollider::AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                                       std::vector<int>& indices) const {
  // Negative sizes or scales still give positive half extents, and a zero one is raised to
  // kMinSize.
  shape_triangles::AppendBox(glm::max(glm::abs(size_ * scale * 0.5f), Vector3(primitive_shapes::kMinSize)),
                             vertices, indices);
}

}  // namespace engine
