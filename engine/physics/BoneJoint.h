#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// A ball-and-socket joint for ragdoll limbs: the limb twists about `axis` between the twist
// limits and swings away from it within a cone, `swing1Limit` about `swingAxis` and `swing2Limit`
// about the axis square to both. Limits in degrees.
class BoneJoint final : public Joint {
 public:
  static void Reflect(TypeBuilder<BoneJoint>& type);

  [[nodiscard]] Vector3 swingAxis() const { return swingAxis_; }  // object space
  void SetSwingAxis(const Vector3& axis);
  [[nodiscard]] float lowTwistLimit() const { return lowTwistLimit_; }    // degrees, -180..high
  [[nodiscard]] float highTwistLimit() const { return highTwistLimit_; }  // degrees, low..180
  void SetTwistLimits(float low, float high);
  [[nodiscard]] float swing1Limit() const { return swing1Limit_; }  // degrees, 0..180
  [[nodiscard]] float swing2Limit() const { return swing2Limit_; }  // degrees, 0..180
  void SetSwingLimits(float swing1, float swing2);

  [[nodiscard]] std::unique_ptr<btTypedConstraint> CreateConstraint(
      btRigidBody& body, btRigidBody* connected, const btTransform& frameInBody,
      const btTransform& frameInConnected) const override;

 protected:
  [[nodiscard]] Vector3 SecondaryAxis() const override { return swingAxis_; }

 private:
  Vector3 swingAxis_{0, 1, 0};
  float lowTwistLimit_ = -20;
  float highTwistLimit_ = 70;
  float swing1Limit_ = 40;
  float swing2Limit_ = 40;
};

}  // namespace engine
