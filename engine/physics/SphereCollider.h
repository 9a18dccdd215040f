/*
 * Declares the ball-shaped collider: its two stored values, and the overrides through which the
 * collider base obtains a shape, a surface and a description of bad values.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball around `center` (object space); the largest axis of the object's scale scales it.
class SphereCollider final : public Collider {
 public:
  static void Reflect(TypeBuilder<SphereCollider>& type);

  [[nodiscard]] Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);
  [[nodiscard]] float radius() const { return radius_; }  // metres, > 0
  void SetRadius(float radius);

  [[nodiscard]] std::string Problem() const override;
  [[nodiscard]] std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

 protected:
  // Handed over separately because CreateShape and AppendShapeTriangles work from the radius alone
  // and leave the centre out.
  [[nodiscard]] Vector3 ShapeCenter() const override { return center_; }
  void AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                            std::vector<int>& indices) const override;

 private:
  [[nodiscard]] float ScaledRadius(const Vector3& scale) const;

  Vector3 center_{0};
  float radius_ = 0.5f;
};

}  // namespace engine
