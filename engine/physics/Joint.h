#pragma once

#include <memory>

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class btRigidBody;
class btTypedConstraint;
class btTransform;

namespace engine {

class Rigidbody;
struct JointBinding;

// A constraint between the Rigidbody on this object and `otherBody` (none: a fixed point in
// the world). The joint's frame sits at `anchor` with its main axis along `axis`, both in this
// object's space; the connected side keeps the relative placement the bodies had when the joint
// was made. It is made (again) when either body enters the simulation or changes shape.
class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  static void Reflect(TypeBuilder<Joint>& type);

  [[nodiscard]] Rigidbody* otherBody() const { return otherBody_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  [[nodiscard]] Vector3 anchor() const { return anchor_; }  // object space, metres
  void SetAnchor(const Vector3& anchor);
  [[nodiscard]] Vector3 axis() const { return axis_; }  // object space, not zero
  void SetAxis(const Vector3& axis);
  // Whether the two bodies still collide with each other.
  [[nodiscard]] bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);

  // The joint's frame in world space: the origin at the anchor, x along the axis, y along the
  // secondary axis made square to it.
  [[nodiscard]] Vector3 WorldAnchor() const;
  [[nodiscard]] Quaternion WorldFrameRotation() const;

  // Bullet's constraint for `body` and `connected` (null: the world), given the joint frame
  // expressed in each body's centre-of-mass frame (for the world: the world frame).
  [[nodiscard]] virtual std::unique_ptr<btTypedConstraint> CreateConstraint(
      btRigidBody& body, btRigidBody* connected, const btTransform& frameInBody,
      const btTransform& frameInConnected) const = 0;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

  // Subclasses call this when a limit or the frame changes.
  void JointChanged();
  // A direction in object space that, made square to the axis, gives the frame's y.
  [[nodiscard]] virtual Vector3 SecondaryAxis() const;
  // The Bullet constraint while the joint acts, else null.
  [[nodiscard]] btTypedConstraint* constraint() const;

 private:
  friend class PhysicsBindings;

  Ref<Rigidbody> otherBody_;
  Vector3 anchor_{0};
  Vector3 axis_{1, 0, 0};
  bool enableCollision_ = false;
  std::unique_ptr<JointBinding> binding_;
};

}  // namespace engine
