#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/PhysicsSettings.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionShape;
class btConstraintSolver;
struct btDbvtAabbMm;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btRigidBody;

namespace engine {

class CharacterController;
class Collider;
class Component;
class Joint;
class PhysicMaterial;
class Rigidbody;
class TriggerTracker;
class World;

// The physics of one World: a Bullet dynamics world kept in step with the physics components.
// Created on first use (world.System<PhysicsWorld>()); reads the "physics" section of the project
// settings then. Queries go through the Physics facade.
//
// Each physics step: brings Bullet up to date with added, removed and changed components; moves
// what code has moved (transforms of static colliders, kinematic and simulated bodies) and makes
// the pending kinematic moves; advances Bullet by one fixed step; writes the simulated bodies'
// poses to their transforms; then reports trigger contacts.
//
// Components register themselves while enabled and active, so a component never outlives its
// registration here; the world ends its components before its systems.
class PhysicsWorld final : public WorldSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void PhysicsStep(float dt) override;
  void ComponentDestroyed(Component& component) override;

  [[nodiscard]] World& world() const { return world_; }
  [[nodiscard]] const PhysicsSettings& settings() const { return settings_; }
  void SetGravity(const Vector3& gravity);
  void SetQueriesHitTriggers(bool hit) { settings_.queriesHitTriggers = hit; }
  void SetLayersCollide(int a, int b, bool collide);

  // Brings Bullet up to date with components added, removed or reshaped since; cheap when nothing
  // changed. Every query and step does this first.
  void Refresh();
  // Moves static colliders, controllers and bodies whose transforms code has moved since the last
  // step. Steps do this by themselves; queries see such moves only after it. Only what was moved
  // or put on another layer since is looked at: registered components listen to their transforms.
  void SyncTransforms();

  // Registration, by the components themselves.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void ColliderChanged(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void BodyChanged(Rigidbody& body);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  void JointChanged(Joint& joint);
  // A controller moved itself; its Bullet object follows.
  void ControllerMoved(CharacterController& controller);
  // A registered component's transform moved or its object changed layer: looked at in the next sync.
  void QueueSync(Collider& collider);
  void QueueSync(Rigidbody& body);
  // A registered collider's object is on another layer now.
  void LayerChanged(Collider& collider);
  void LayerChanged(Rigidbody& body) { QueueSync(body); }

  // The registered colliders whose objects are on `layer` (0..31) now, in registration order: for
  // queries after the few colliders of a layer among many. Kept up to date when asked for.
  [[nodiscard]] const std::vector<Collider*>& CollidersOnLayer(int layer);

  [[nodiscard]] btDiscreteDynamicsWorld& dynamics() const { return *dynamics_; }
  [[nodiscard]] std::int64_t stepCount() const { return stepCount_; }

 private:
  void MarkDirty(Collider& collider);
  void MarkDirty(Rigidbody& body);
  void MarkDirty(Joint& joint);
  [[nodiscard]] Rigidbody* RegisteredBodyOf(const Collider& collider) const;
  void Place(Collider& collider);
  void Detach(Collider& collider);
  void PlaceStandalone(Collider& collider, Rigidbody* body);
  void RebuildBody(Rigidbody& body);
  void RebuildJoint(Joint& joint);
  void DropJoint(Joint& joint);
  void DropJointsOf(const Rigidbody& body);
  void ApplyMaterial(const Collider* collider, btRigidBody& object);
  void ReportProblem(const Collider& collider);
  void Readd(btRigidBody& object);
  void AddToBullet(btRigidBody& object);
  void Teleport(Rigidbody& body);
  void PlaceFollowers(Rigidbody& body);
  void SyncCollider(Collider& collider);
  void SyncCompoundChild(Collider& collider);
  void SyncBody(Rigidbody& body);
  void RefreshChildLayers(Rigidbody& body);
  void WakeSleepersAround(const btDbvtAabbMm& was, const btDbvtAabbMm& now);
  void MakeMoves(float dt);
  void SweptMove(Rigidbody& body);
  void WriteBack();
  void PaceSleep(float dt);  // brings the bodies with a sleep delay of their own to sleep on time

  World& world_;
  PhysicsSettings settings_;
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<btOverlapFilterCallback> pairFilter_;
  std::unique_ptr<btCollisionShape> emptyShape_;  // a body without solid colliders
  std::unique_ptr<TriggerTracker> triggers_;

  std::vector<Collider*> colliders_;  // registered, in registration order
  std::array<std::vector<Collider*>, 32> collidersByLayer_;
  bool collidersByLayerStale_ = true;
  std::vector<Rigidbody*> bodies_;
  std::vector<Joint*> joints_;
  std::vector<Collider*> dirtyColliders_;
  std::vector<Rigidbody*> dirtyBodies_;
  std::vector<Joint*> dirtyJoints_;
  // Moved or put on another layer since the last sync, in the order they were told; each sync
  // swaps a queue with its spare so that neither allocates in the step.
  std::vector<Collider*> queuedColliders_;
  std::vector<Rigidbody*> queuedBodies_;
  std::vector<Collider*> syncingColliders_;
  std::vector<Rigidbody*> syncingBodies_;
  // Shapes a compound may still point at until its body is rebuilt at the next Refresh.
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;
  std::unordered_set<const PhysicMaterial*> reportedMaterials_;
  bool dirty_ = false;
  bool beforeStep_ = false;  // between a physics step's start and Bullet's step
  int lastSerial_ = 0;
  std::int64_t stepCount_ = 0;
};

}  // namespace engine
