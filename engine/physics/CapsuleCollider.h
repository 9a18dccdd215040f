#pragma once

#include <array>
#include <utility>

#include "engine/physics/Collider.h"

namespace engine {

// The object axis a capsule lies along.
enum class CapsuleDirection { X, Y, Z };

template <>
struct EnumNames<CapsuleDirection> {
  static constexpr std::array<std::pair<CapsuleDirection, const char*>, 3> kValues{
      {{CapsuleDirection::X, "X"}, {CapsuleDirection::Y, "Y"}, {CapsuleDirection::Z, "Z"}}};
};

// A capsule around `center` (object space): a cylinder of `radius` capped by half balls, `height`
// metres long end to end (a height below twice the radius makes a ball).
class CapsuleCollider final : public Collider {
 public:
  static void Reflect(TypeBuilder<CapsuleCollider>& type);

  [[nodiscard]] Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);
  [[nodiscard]] float radius() const { return radius_; }  // metres, > 0
  void SetRadius(float radius);
  [[nodiscard]] float height() const { return height_; }  // metres, >= 0
  void SetHeight(float height);
  [[nodiscard]] CapsuleDirection direction() const { return direction_; }
  void SetDirection(CapsuleDirection direction);

  [[nodiscard]] std::string Problem() const override;
  [[nodiscard]] std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;

 protected:
  [[nodiscard]] Vector3 ShapeCenter() const override { return center_; }
  void AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                            std::vector<int>& indices) const override;

 private:
  Vector3 center_{0};
  float radius_ = 0.5f;
  float height_ = 2;
  CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace engine
