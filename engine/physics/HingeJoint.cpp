/*
 * Builds Bullet's hinge constraint for a joint and reads its angle back. The setters store their
 * value and then report a joint change, while CreateConstraint turns the stored limits and the two
 * joint frames into the hinge. Limits stay in degrees as given; they are ordered, clamped and
 * converted to radians only when a constraint is made.
 */
#include "engine/physics/HingeJoint.h"
#include "engine/content/TypeRegistry.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {
namespace {

// Bullet's hinge turns about the frame's z; the joint frame's axis is its x.
btTransform HingeFrame(const btTransform& frame) {
  // Read by columns: the hinge's x lands on the joint's y, its y on z and its z on x. The cyclic
  // order keeps the frame right-handed.
  const btMatrix3x3 xToZ(0, 0, 1,  //
                         1, 0, 0,  //
                         0, 1, 0);
  return btTransform(frame.getBasis() * xToZ, frame.getOrigin());
}

}  // namespace

void JointLimits::Reflect(TypeBuilder<JointLimits>& type) {
  type.Name("JointLimits").Field("min", &JointLimits::min).Field("max", &JointLimits::max);
}

void HingeJoint::Reflect(TypeBuilder<HingeJoint>& type) {
  type.Name("HingeJoint")
      .Inherits<Joint>()
      .Field("useLimits", &HingeJoint::useLimits_)
      .Field("limits", &HingeJoint::limits_);
}

void HingeJoint::SetUseLimits(bool useLimits) {
  useLimits_ = useLimits;
  JointChanged();
}

void HingeJoint::SetLimits(JointLimits limits) {
  limits_ = limits;
  JointChanged();
}

float HingeJoint::angle() const {
  // The cast holds because CreateConstraint makes nothing but a btHingeConstraint.
  auto* hinge = static_cast<btHingeConstraint*>(constraint());
  return hinge ? glm::degrees(hinge->getHingeAngle()) : 0.0f;
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& body, btRigidBody* connected,
                                                                const btTransform& frameInBody,
                                                                const btTransform& frameInConnected) const {
  btRigidBody& anchor = connected ? *connected : btTypedConstraint::getFixedBody();
  // The anchor is body A and the reference, so a positive angle is this body's turn relative to
  // it.
  auto hinge = std::make_unique<btHingeConstraint>(anchor, body, HingeFrame(frameInConnected),
                                                   HingeFrame(frameInBody), /*useReferenceFrameA*/ true);
  if (useLimits_) {
    // Limits of 90 and -45 become low -45 and high 90, and 270 is cut to 180. The order matters
    // because Bullet treats low above high as no limit.
    const float low = glm::radians(std::clamp(std::min(limits_.min, limits_.max), -180.0f, 180.0f));
    const float high = glm::radians(std::clamp(std::max(limits_.min, limits_.max), -180.0f, 180.0f));
    hinge->setLimit(low, high);
  }
  return hinge;
}

}  // namespace engine
