/*
 * Keeps a joint's settings and tells the physics world about changes while the joint is bound to
 * one. Enabling hands the joint to that world and disabling takes it out again. The setters store
 * their value before they report it, so whoever reacts reads the new one. The joint's world frame
 * is worked out from the object's transform, with SecondaryAxis as the hook for subclasses.
 */
#include "engine/physics/Joint.h"

#include <cmath>
#include "engine/content/TypeRegistry.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// The binding is made with the joint and never replaced here, so the other methods use it without
// a null check.
Joint::Joint() : binding_(std::make_unique<JointBinding>()) {}

// Defined here because the header only forward-declares JointBinding, and unique_ptr needs the
// whole type to delete it.
Joint::~Joint() = default;

void Joint::Reflect(TypeBuilder<Joint>& type) {
  type.Name("Joint")
      .Field("otherBody", &Joint::otherBody_)
      .Field("anchor", &Joint::anchor_)
      .Field("axis", &Joint::axis_)
      .Field("enableCollision", &Joint::enableCollision_);
}

void Joint::OnEnabled() {
  world().System<PhysicsWorld>().AddJoint(*this);
}

void Joint::OnDisabled() {
  if (binding_->world) {
    binding_->world->RemoveJoint(*this);
  }
}

void Joint::JointChanged() {
  if (binding_->world) {
    binding_->world->JointChanged(*this);
  }
}

void Joint::SetConnectedBody(Rigidbody* body) {
  otherBody_ = Ref<Rigidbody>(body);
  JointChanged();
}

void Joint::SetAnchor(const Vector3& anchor) {
  anchor_ = anchor;
  JointChanged();
}

void Joint::SetAxis(const Vector3& axis) {
  axis_ = axis;
  JointChanged();
}

void Joint::SetEnableCollision(bool enable) {
  enableCollision_ = enable;
  JointChanged();
}

Vector3 Joint::SecondaryAxis() const {
  return {0, 1, 0};
}

btTypedConstraint* Joint::constraint() const {
  return binding_->constraint.get();
}

Vector3 Joint::WorldAnchor() const {
  return transform().TransformPoint(anchor_);
}

Quaternion Joint::WorldFrameRotation() const {
  const Vector3 x = math::SafeNormalize(transform().TransformDirection(axis_));
  // An axis that normalizes to zero is replaced by the object's right, so the frame stays defined.
  const Vector3 primary = glm::length2(x) > 0 ? x : transform().right();
  Vector3 secondary = transform().TransformDirection(SecondaryAxis());
  // Takes out the part that runs along the main axis: (0.6, 0.8, 0) against x leaves (0, 0.8, 0).
  secondary -= primary * glm::dot(primary, secondary);
  // World up serves unless the main axis lies within about 26 degrees of it (cosine 0.9), where
  // the cross product would shrink towards zero.
  if (glm::length2(secondary) < 1e-8f) {
    // The secondary axis runs along the main one: any square direction will do.
    secondary =
        std::abs(primary.y) < 0.9f ? glm::cross(primary, math::kUp) : glm::cross(primary, math::kRight);
  }
  secondary = glm::normalize(secondary);
  // x cross y gives z, so the columns form the right-handed rotation that quat_cast needs.
  const Vector3 z = glm::cross(primary, secondary);
  return glm::quat_cast(glm::mat3(primary, secondary, z));
}

}  // namespace engine
