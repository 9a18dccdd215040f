#include "engine/physics/BoneJoint.h"
#include "engine/content/TypeRegistry.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {
namespace {

float Radians(float degrees, float low, float high) {
  return glm::radians(std::clamp(degrees, low, high));
}

}  // namespace

void BoneJoint::Reflect(TypeBuilder<BoneJoint>& type) {
  type.Name("BoneJoint")
      .Inherits<Joint>()
      .Field("swingAxis", &BoneJoint::swingAxis_)
      .Field("twistLow", &BoneJoint::twistLow_)
      .Field("twistHigh", &BoneJoint::twistHigh_)
      .Field("swingSpan1", &BoneJoint::swingSpan1_)
      .Field("swingSpan2", &BoneJoint::swingSpan2_);
}

void BoneJoint::SetSwingAxis(const Vector3& axis) {
  swingAxis_ = axis;
  JointChanged();
}

void BoneJoint::SetTwistLimits(float low, float high) {
  twistLow_ = low;
  twistHigh_ = high;
  JointChanged();
}

void BoneJoint::SetSwingLimits(float swing1, float swing2) {
  swingSpan1_ = swing1;
  swingSpan2_ = swing2;
  JointChanged();
}

std::unique_ptr<btTypedConstraint> BoneJoint::CreateConstraint(btRigidBody& body, btRigidBody* connected,
                                                               const btTransform& frameInBody,
                                                               const btTransform& frameInConnected) const {
  // Bullet's twist range is symmetric about the frames' rest; turning this body's frame back by
  // the middle of [low, high] moves that rest to the middle of the range.
  const float low = Radians(std::min(twistLow_, twistHigh_), -180, 180);
  const float high = Radians(std::max(twistLow_, twistHigh_), -180, 180);
  btTransform twisted = frameInBody;
  twisted.setBasis(frameInBody.getBasis() *
                   btMatrix3x3(btQuaternion(btVector3(1, 0, 0), -0.5f * (low + high))));
  btRigidBody& anchor = connected ? *connected : btTypedConstraint::getFixedBody();
  auto joint = std::make_unique<btConeTwistConstraint>(anchor, body, frameInConnected, twisted);
  // Bullet's first swing span turns about the frame's z, the second about its y.
  joint->setLimit(Radians(swingSpan2_, 0, 180), Radians(swingSpan1_, 0, 180), 0.5f * (high - low));
  return joint;
}

}  // namespace engine
