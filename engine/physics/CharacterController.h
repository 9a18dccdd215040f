#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

// Where the last Move touched something, as flags.
enum class ControllerContacts : std::uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr ControllerContacts operator|(ControllerContacts a, ControllerContacts b) {
  return static_cast<ControllerContacts>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr ControllerContacts operator&(ControllerContacts a, ControllerContacts b) {
  return static_cast<ControllerContacts>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(ControllerContacts set, ControllerContacts flags) {
  return (set & flags) != ControllerContacts::None;
}

class PhysicsWorld;

// A kinematic character: an upright capsule (around `center` in object space, whatever the
// object's rotation) that moves only when told to, by Move. It slides along what it meets, climbs
// steps up to `stepHeight`, walks up slopes up to `maxSlope` and treats steeper ones as walls,
// and reports where it touched. Simulated bodies bump into it as into a kinematic body; it is not
// pushed by them. Gravity is the caller's business: add it to the displacement.
class CharacterController final : public Collider {
 public:
  static void Reflect(TypeBuilder<CharacterController>& type);

  // Moves by `motion` (world metres) now, and returns where it touched on the way. Moves shorter
  // than minMove are not made.
  ControllerContacts Move(const Vector3& motion);

  // Touched ground (something below the capsule's middle) during the last Move.
  [[nodiscard]] bool isGrounded() const { return HasAny(lastContacts_, ControllerContacts::Below); }
  [[nodiscard]] ControllerContacts lastContacts() const { return lastContacts_; }
  // The displacement of the last Move over that frame's duration, m/s.
  [[nodiscard]] Vector3 velocity() const { return velocity_; }

  [[nodiscard]] Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);
  [[nodiscard]] float radius() const { return radius_; }  // metres, > 0
  void SetRadius(float radius);
  [[nodiscard]] float height() const { return height_; }  // metres end to end, >= 2 · radius
  void SetHeight(float height);
  [[nodiscard]] float maxSlope() const { return maxSlope_; }  // degrees, 0..90
  void SetSlopeLimit(float degrees) { maxSlope_ = degrees; }
  [[nodiscard]] float stepHeight() const { return stepHeight_; }  // metres, >= 0
  void SetStepOffset(float metres) { stepHeight_ = metres; }
  // Gap kept between the capsule and what it stands on or leans against, metres, > 0.
  [[nodiscard]] float skin() const { return skin_; }
  void SetSkinWidth(float metres) { skin_ = metres; }
  [[nodiscard]] float minMove() const { return minMove_; }  // metres, >= 0
  void SetMinMoveDistance(float metres) { minMove_ = metres; }

  [[nodiscard]] bool isStatic() const override { return false; }
  [[nodiscard]] Quaternion ShapeRotation() const override;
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
  float maxSlope_ = 45;
  float stepHeight_ = 0.3f;
  float skin_ = 0.02f;
  float minMove_ = 0.001f;

  ControllerContacts lastContacts_ = ControllerContacts::None;
  Vector3 velocity_{0};
};

}  // namespace engine
