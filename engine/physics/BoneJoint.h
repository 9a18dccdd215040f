#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// A ball-and-socket joint for ragdoll limbs: the limb twists about `axis` between the twist
// limits and swings away from it within a cone, `swingSpan1` about `swingAxis` and `swingSpan2`
// about the axis square to both. Limits in degrees.
class BoneJoint final : public Joint {
 public:
  static void Reflect(TypeBuilder<BoneJoint>& type);

  [[nodiscard]] Vector3 swingAxis() const { return swingAxis_; }  // object space
  void SetSwingAxis(const Vector3& axis);
  [[nodiscard]] float twistLow() const { return twistLow_; }    // degrees, -180..high
  [[nodiscard]] float twistHigh() const { return twistHigh_; }  // degrees, low..180
  void SetTwistLimits(float low, float high);
  [[nodiscard]] float swingSpan1() const { return swingSpan1_; }  // degrees, 0..180
  [[nodiscard]] float swingSpan2() const { return swingSpan2_; }  // degrees, 0..180
  void SetSwingLimits(float swing1, float swing2);

  [[nodiscard]] std::unique_ptr<btTypedConstraint> CreateConstraint(
      btRigidBody& body, btRigidBody* connected, const btTransform& frameInBody,
      const btTransform& frameInConnected) const override;

 protected:
  [[nodiscard]] Vector3 SecondaryAxis() const override { return swingAxis_; }

 private:
  Vector3 swingAxis_{0, 1, 0};
  float twistLow_ = -20;
  float twistHigh_ = 70;
  float swingSpan1_ = 40;
  float swingSpan2_ = 40;
};

}  // namespace engine
