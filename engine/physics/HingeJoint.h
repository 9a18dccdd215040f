#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Turn limits of a hinge, degrees from the rest placement, -180..180 with min <= max.
struct JointLimits {
  float min = 0;
  float max = 0;

  static void Reflect(TypeBuilder<JointLimits>& type);
};

// A hinge: this body turns about `axis` through `anchor` relative to the connected body (or the
// world), within `limits` when `useLimits` is set.
class HingeJoint final : public Joint {
 public:
  static void Reflect(TypeBuilder<HingeJoint>& type);

  [[nodiscard]] bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool useLimits);
  [[nodiscard]] JointLimits limits() const { return limits_; }
  void SetLimits(JointLimits limits);
  // Degrees this body has turned about the axis since the joint was made; 0 while it is not acting.
  [[nodiscard]] float angle() const;

  [[nodiscard]] std::unique_ptr<btTypedConstraint> CreateConstraint(
      btRigidBody& body, btRigidBody* connected, const btTransform& frameInBody,
      const btTransform& frameInConnected) const override;

 private:
  bool useLimits_ = false;
  JointLimits limits_{-90, 90};
};

}  // namespace engine
