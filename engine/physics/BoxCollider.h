#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box around `center` (object space), `size` metres along the object's axes before scale.
class BoxCollider final : public Collider {
 public:
  static void Reflect(TypeBuilder<BoxCollider>& type);

  [[nodiscard]] Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);
  [[nodiscard]] Vector3 size() const { return size_; }  // metres, each > 0
  void SetSize(const Vector3& size);

  [[nodiscard]] std::string Problem() const override;
  [[nodiscard]] std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

 protected:
  [[nodiscard]] Vector3 ShapeCenter() const override { return center_; }
  void AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                            std::vector<int>& indices) const override;

 private:
  Vector3 center_{0};
  Vector3 size_{1};
};

}  // namespace engine
