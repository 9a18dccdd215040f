#pragma once

// The Bullet side of the physics components, internal to engine/physics. Each component owns its
// binding; the PhysicsWorld fills it while the component is registered (enabled and active).

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TransformListener.h"

namespace engine {

class Collider;
class Joint;
class PhysicsWorld;
class Rigidbody;
class Transform;

// What a Bullet collision object stands for, kept in its user index.
enum class BulletOwner : int { None = 0, Collider = 1, Body = 2 };

enum class ColliderPlacement {
  None,           // not in Bullet (unregistered, or nothing to collide with)
  CompoundChild,  // a child shape of its body's compound
  Standalone,     // its own Bullet object: static, following a body, or a character controller
};

// A binding listens to its component's transform while registered, so that the transform sync
// looks only at what moved or changed layer since the last step.
template <class Owner>
struct SyncedBinding : TransformListener {
  void TransformMoved(Transform& transform) override;
  void LayerChanged(Transform& transform) override;

  PhysicsWorld* world = nullptr;  // set while registered
  Owner* owner = nullptr;         // set while registered
  bool queued = false;            // waits for the next transform sync
};

struct ColliderBinding final : SyncedBinding<Collider> {
  ColliderPlacement placement = ColliderPlacement::None;
  Rigidbody* body = nullptr;  // the body it belongs to
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> object;                 // standalone colliders only
  btTransform localPose = btTransform::getIdentity();  // shape frame in the body object's frame
  Vector3 builtScale{1};
  std::uint64_t version = 0;  // transform version when last placed
  // The collider's transform version minus its body's: changes only when something between the
  // body's object and the collider moves, so a body's own motion does not count.
  std::uint64_t relativeVersion = 0;
  const Transform* parent = nullptr;  // when placed: a new parent may mean a new body
  int layer = 0;
  int serial = 0;  // character controllers: their owner number for pair filtering
  bool dirty = false;
};

struct BodyBinding final : SyncedBinding<Rigidbody> {
  std::unique_ptr<btRigidBody> body;
  // The shape the body collides with: its one solid collider's own shape (so that Bullet's
  // continuous collision, which needs a convex shape, works), a compound of several, or empty.
  btCollisionShape* shape = nullptr;
  std::unique_ptr<btCompoundShape> compound;              // when there are several
  std::vector<Collider*> children;                        // solid colliders, in compound child order
  std::vector<Collider*> followers;                       // triggers and meshes that move with the body
  btTransform centerOfMass = btTransform::getIdentity();  // the shape's frame in the object's frame
  std::uint64_t version = 0;                              // transform version after the body last placed it
  int layer = 0;
  int serial = 0;  // owner number: colliders of one body never pair with each other
  std::uint32_t childLayers = 0;
  bool inWorld = false;
  bool dirty = false;
  // A pending kinematic move is kept relative to the pose it was asked from, so that a transform
  // written after the request (a teleport, a turn) becomes the start of the move instead of being
  // undone by it. The step resolves it into moveTarget.
  bool movesPosition = false;                           // MovePosition this step
  bool movesRotation = false;                           // MoveRotation this step
  btVector3 moveOffset{0, 0, 0};                        // metres, from the position asked from
  btQuaternion moveTurn = btQuaternion::getIdentity();  // world-space turn from the rotation asked from
  btTransform moveTarget = btTransform::getIdentity();  // object pose to reach, once resolved
  btVector3 angularAcceleration{0, 0, 0};               // applied at the next step
  // Added to Bullet's count of the body's time at rest per second of a slow step, so that the
  // count reaches Bullet's wait for sleep after the body's own sleepDelay; 0 keeps Bullet's wait.
  float restPace = 0;

  [[nodiscard]] bool MovePending() const { return movesPosition || movesRotation; }
  void ClearMove() {
    movesPosition = false;
    movesRotation = false;
  }
};

struct JointBinding {
  PhysicsWorld* world = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  bool solving = false;  // the constraint is in Bullet's world: one of its bodies is simulated
  Rigidbody* body = nullptr;
  Rigidbody* connected = nullptr;
  bool dirty = false;
  bool reported = false;  // a missing body was logged once
};

// Applies a body's settings (mass, damping, gravity, constraints, collision mode, kinematic flag)
// to its Bullet body, whose compound must be current.
void ConfigureBody(const Rigidbody& settings, BodyBinding& binding, const btVector3& gravity);

// Reaches the bindings of components and the components behind Bullet objects.
class PhysicsBindings {
 public:
  static ColliderBinding& Of(Collider& collider);
  static const ColliderBinding& Of(const Collider& collider);
  static BodyBinding& Of(Rigidbody& body);
  static const BodyBinding& Of(const Rigidbody& body);
  static JointBinding& Of(Joint& joint);

  // The collider behind a hit on `object`; `childIndex` picks the child of a body's compound.
  static Collider* ColliderOf(const btCollisionObject& object, int childIndex);
  // The Bullet object a placed collider is part of (its own, or its body's), else null.
  static btCollisionObject* BulletObjectOf(Collider& collider);
  // The body a Bullet object belongs to, if any.
  static Rigidbody* BodyOf(const btCollisionObject& object);
  static BulletOwner OwnerKind(const btCollisionObject& object) {
    return static_cast<BulletOwner>(object.getUserIndex());
  }
};

}  // namespace engine
