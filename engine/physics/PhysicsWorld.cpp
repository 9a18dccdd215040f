// Registration of the physics components, the world's settings and the physics step. Bringing
// Bullet up to date with the components is in PhysicsWorldMirror.cpp, following transform moves in
// PhysicsWorldSync.cpp.
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BodyShape.h"
#include "engine/physics/BodySweep.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsPoses.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StaticMeshData.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {
namespace {

using bullet::FromBullet;
using bullet::ToBullet;
using physics_detail::BodyObjectPose;

// Where a pending move takes the body's object, starting from where the body is now: transform
// writes since the move was asked for have already placed it there.
btTransform ResolvedMove(const BodyBinding& binding) {
  // The offset is added to the present pose, not the one the move was asked from. A move of 3 m
  // asked at x = 2, followed by a teleport to x = 10, ends at x = 13.
  const btTransform start = BodyObjectPose(binding);
  const btVector3 origin = binding.movesPosition ? start.getOrigin() + binding.moveOffset : start.getOrigin();
  // The turn multiplies from the left because it is given in world space; normalizing keeps
  // rounding from building up in the quaternion.
  const btQuaternion rotation =
      binding.movesRotation ? (binding.moveTurn * start.getRotation()).normalized() : start.getRotation();
  return btTransform(rotation, origin);
}

// Counts the ancestors, so a root has depth 0. WriteBack uses it to order parents before children.
int Depth(const Transform& transform) {
  int depth = 0;
  for (const Transform* node = transform.parent(); node; node = node->parent()) {
    ++depth;
  }
  return depth;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
  std::vector<std::string> problems;
  // Read first, because the gravity and the pair filter below are set up from these settings.
  // Problems are only logged; the keys concerned keep their defaults.
  settings_ = PhysicsSettings::Read(ProjectOf(world).Section("physics"), ProjectOf(world).layers(), problems);
  for (const std::string& problem : problems) {
    Log::Error("Project settings settings/project.json: at /" + problem);
  }
  // Bullet's world keeps plain pointers to the configuration, dispatcher, broadphase and solver,
  // so they are made before it and have to outlive it.
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  // New pairs are looked for as each bound leaves its margin (Bullet's way), which costs less than
  // a walk over every bound that moved, once a step, now that the spent cases soon sleep.
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        configuration_.get());
  dynamics_->setGravity(ToBullet(settings_.gravity));
  // Static things are placed by hand (see SyncCollider); updating every box each step is waste.
  dynamics_->setForceUpdateAllAabbs(false);
  pairFilter_ = std::make_unique<PairFilter>(settings_.matrix);
  // Bullet stores only the pointer, so the filter must stay alive as long as pairs can still form.
  dynamics_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
  emptyShape_ = std::make_unique<btEmptyShape>();
  triggers_ = std::make_unique<TriggerTracker>(world);
  AssetsOf(world).RegisterLoader<StaticMeshData>(&StaticMeshData::Load);
}

// Joints go first because their constraints refer to the Bullet bodies. The loops run over copies,
// since the removal calls erase from the member lists. Colliders are detached directly instead of
// through RemoveCollider, so tearing the world down sends no removals to the trigger tracker.
PhysicsWorld::~PhysicsWorld() {
  for (Joint* joint : std::vector<Joint*>(joints_)) {
    RemoveJoint(*joint);
  }
  for (Collider* collider : std::vector<Collider*>(colliders_)) {
    Detach(*collider);
    collider->transform().RemoveListener(PhysicsBindings::Of(*collider));
    PhysicsBindings::Of(*collider).world = nullptr;
  }
  for (Rigidbody* body : std::vector<Rigidbody*>(bodies_)) {
    RemoveBody(*body);
  }
}

// Only registers the collider and marks it dirty; its Bullet side is built when the dirty lists
// are worked through. Adding it a second time does nothing.
void PhysicsWorld::AddCollider(Collider& collider) {
  ColliderBinding& binding = PhysicsBindings::Of(collider);
  if (binding.world) {
    return;
  }
  binding.world = this;
  binding.owner = &collider;
  if (dynamic_cast<CharacterController*>(&collider)) {
    // Drawn from the same counter as the bodies' serials, so a character controller and a body
    // never share an owner number.
    binding.serial = ++lastSerial_;
  }
  colliders_.push_back(&collider);
  collidersByLayerStale_ = true;
  collider.transform().AddListener(binding);
  MarkDirty(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  ColliderBinding& binding = PhysicsBindings::Of(collider);
  if (binding.world != this) {
    return;
  }
  // Read before Detach, which may clear it; the trigger tracker needs it at the end.
  Rigidbody* body = binding.body;
  Detach(collider);
  collider.transform().RemoveListener(binding);
  std::erase(colliders_, &collider);
  collidersByLayerStale_ = true;
  // Both waiting lists hold raw pointers, so the collider has to leave them before it can be
  // destroyed.
  std::erase(dirtyColliders_, &collider);
  if (binding.queued) {
    std::erase(queuedColliders_, &collider);
    binding.queued = false;
  }
  binding.world = nullptr;
  binding.dirty = false;
  // Last, so that whatever the reports do finds the collider already gone.
  triggers_->ColliderRemoved(collider, body);
}

void PhysicsWorld::LayerChanged(Collider& collider) {
  collidersByLayerStale_ = true;
  QueueSync(collider);
}

// Sorts the colliders into layers again only after one was added, removed or changed layer. The
// result refers to the cache itself, so a later call may refill it: don't hold on to it across
// such changes. `layer` is used as an index unchecked.
const std::vector<Collider*>& PhysicsWorld::CollidersOnLayer(int layer) {
  if (collidersByLayerStale_) {
    collidersByLayerStale_ = false;
    for (std::vector<Collider*>& onLayer : collidersByLayer_) {
      onLayer.clear();
    }
    for (Collider* collider : colliders_) {
      collidersByLayer_[static_cast<std::size_t>(collider->sceneObject().layer())].push_back(collider);
    }
  }
  return collidersByLayer_[static_cast<std::size_t>(layer)];
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
  MarkDirty(collider);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  BodyBinding& binding = PhysicsBindings::Of(body);
  if (binding.world) {
    return;
  }
  binding.world = this;
  binding.owner = &body;
  binding.serial = ++lastSerial_;
  // Mass 1 and the shared empty shape are placeholders until the body is configured. There is no
  // motion state, so poses are read from and written to the Bullet body directly.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, emptyShape_.get());
  binding.body = std::make_unique<btRigidBody>(info);
  bodies_.push_back(&body);
  body.transform().AddListener(binding);
  // A body with a problem is logged but still registered.
  if (const std::string problem = body.Problem(); !problem.empty()) {
    Log::Error("Rigidbody on " + body.sceneObject().HierarchyPath() + ": " + problem, &body.sceneObject());
  }
  MarkDirty(body);
  // Colliders below may belong to this body from now on.
  for (Collider* collider : body.sceneObject().GetComponentsInChildren<Collider>(true)) {
    // Colliders that are not registered here are left out; AddCollider marks them dirty when their
    // turn comes.
    if (PhysicsBindings::Of(*collider).world == this) {
      MarkDirty(*collider);
    }
  }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  BodyBinding& binding = PhysicsBindings::Of(body);
  if (binding.world != this) {
    return;
  }
  // Comes before the Bullet body is freed, because constraints hold references to it.
  DropJointsOf(body);
  for (Collider* child : binding.children) {
    // The shape stays with the collider; the compound that holds it goes with the body.
    ColliderBinding& childBinding = PhysicsBindings::Of(*child);
    childBinding.placement = ColliderPlacement::None;
    childBinding.body = nullptr;
    MarkDirty(*child);
  }
  // Iterates a copy, since Detach may take the follower out of the body's list. The children above
  // need no copy: their bindings are reset in place and the list is cleared afterwards.
  for (Collider* follower : std::vector<Collider*>(binding.followers)) {
    Detach(*follower);
    MarkDirty(*follower);
  }
  binding.children.clear();
  binding.followers.clear();
  // Bullet's world holds a plain pointer to the body, so it must let go before the reset frees it.
  if (binding.inWorld) {
    dynamics_->removeRigidBody(binding.body.get());
  }
  binding.body.reset();
  // May point into the compound or at a child's shape, so it is cleared along with the compound.
  binding.shape = nullptr;
  binding.compound.reset();
  binding.inWorld = false;
  binding.dirty = false;
  binding.ClearMove();
  binding.world = nullptr;
  body.transform().RemoveListener(binding);
  std::erase(bodies_, &body);
  std::erase(dirtyBodies_, &body);
  if (binding.queued) {
    std::erase(queuedBodies_, &body);
    binding.queued = false;
  }
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
  MarkDirty(body);
}

void PhysicsWorld::AddJoint(Joint& joint) {
  JointBinding& binding = PhysicsBindings::Of(joint);
  if (binding.world) {
    return;
  }
  binding.world = this;
  // Lets a missing body be logged once for this registration, even if it was logged in an earlier
  // one.
  binding.reported = false;
  joints_.push_back(&joint);
  MarkDirty(joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
  JointBinding& binding = PhysicsBindings::Of(joint);
  if (binding.world != this) {
    return;
  }
  DropJoint(joint);
  std::erase(joints_, &joint);
  std::erase(dirtyJoints_, &joint);
  binding.world = nullptr;
  binding.dirty = false;
}

void PhysicsWorld::JointChanged(Joint& joint) {
  // A changed joint may be missing a different body, so it may log once more.
  PhysicsBindings::Of(joint).reported = false;
  MarkDirty(joint);
}

// Must be called while the component is still whole: once a derived destructor has run,
// dynamic_cast no longer finds that type. For a component already taken out, the Remove methods
// return at once.
void PhysicsWorld::ComponentDestroyed(Component& component) {
  // Disabling already took the component out; this catches any that never heard OnDisabled.
  if (auto* collider = dynamic_cast<Collider*>(&component)) {
    RemoveCollider(*collider);
  } else if (auto* body = dynamic_cast<Rigidbody*>(&component)) {
    RemoveBody(*body);
  } else if (auto* joint = dynamic_cast<Joint*>(&component)) {
    RemoveJoint(*joint);
  }
}

// The flag on the binding keeps the list free of duplicates: ten changes before the next update
// leave one entry. `dirty_` tells the world that at least one list has work. The overloads for
// bodies and joints work the same way.
void PhysicsWorld::MarkDirty(Collider& collider) {
  ColliderBinding& binding = PhysicsBindings::Of(collider);
  if (!binding.dirty) {
    binding.dirty = true;
    dirtyColliders_.push_back(&collider);
  }
  dirty_ = true;
}

void PhysicsWorld::MarkDirty(Rigidbody& body) {
  BodyBinding& binding = PhysicsBindings::Of(body);
  if (!binding.dirty) {
    binding.dirty = true;
    dirtyBodies_.push_back(&body);
  }
  dirty_ = true;
}

void PhysicsWorld::MarkDirty(Joint& joint) {
  JointBinding& binding = PhysicsBindings::Of(joint);
  if (!binding.dirty) {
    binding.dirty = true;
    dirtyJoints_.push_back(&joint);
  }
  dirty_ = true;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  settings_.gravity = gravity;
  dynamics_->setGravity(ToBullet(gravity));
  for (Rigidbody* body : bodies_) {
    BodyBinding& binding = PhysicsBindings::Of(*body);
    if (binding.inWorld) {
      // ConfigureBody applies gravity together with the body's own settings, so it is run again
      // instead of setting one value on every body.
      ConfigureBody(*body, binding, ToBullet(gravity));
      // A sleeping body would otherwise hang where it is until something touched it.
      binding.body->activate(true);
    }
  }
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  // Nothing to do if the pair is already set this way, which spares re-adding every object on the
  // two layers.
  if (settings_.matrix.Collides(a, b) == collide) {
    return;
  }
  settings_.matrix.SetIgnored(a, b, !collide);
  // Bullet only asks the filter about pairs that begin to overlap; re-adding the objects of the
  // two layers asks again about every pair they are in.
  const auto affected = [&](int layer) { return layer == a || layer == b; };
  for (Rigidbody* body : bodies_) {
    BodyBinding& binding = PhysicsBindings::Of(*body);
    if (binding.inWorld && affected(binding.layer)) {
      Readd(*binding.body);
    }
  }
  for (Collider* collider : colliders_) {
    ColliderBinding& binding = PhysicsBindings::Of(*collider);
    if (binding.object && affected(binding.layer)) {
      Readd(*binding.object);
    }
  }
}

// The order matters: transforms written by game code reach Bullet first, then pending moves start
// from those poses, then Bullet simulates. Results are written back before triggers are reported,
// so the reports find transforms that match this step.
void PhysicsWorld::PhysicsStep(float dt) {
  ++stepCount_;
  beforeStep_ = true;
  SyncTransforms();
  MakeMoves(dt);
  beforeStep_ = false;
  // With zero substeps allowed, Bullet advances by one step of exactly dt and carries no leftover
  // time into the next call.
  dynamics_->stepSimulation(dt, 0, dt);
  PaceSleep(dt);
  WriteBack();
  triggers_->Report(*dispatcher_);
}

// Applies what was requested since the last step, just before Bullet simulates. Bodies that are
// not in Bullet's world keep their requests.
void PhysicsWorld::MakeMoves(float dt) {
  for (Rigidbody* body : bodies_) {
    BodyBinding& binding = PhysicsBindings::Of(*body);
    if (!binding.inWorld) {
      continue;
    }
    btRigidBody& object = *binding.body;
    if (!binding.angularAcceleration.fuzzyZero()) {
      // The angular factor works per axis: 10 rad/s² about y with dt = 0.02 adds 0.2 rad/s, or
      // nothing if the factor for y is 0. The acceleration is then cleared, so it lasts a single
      // step.
      object.setAngularVelocity(object.getAngularVelocity() +
                                binding.angularAcceleration * dt * object.getAngularFactor());
      binding.angularAcceleration.setZero();
    }
    if (!binding.MovePending()) {
      continue;
    }
    binding.moveTarget = ResolvedMove(binding);
    if (body->kinematic()) {
      // Bullet's pose is that of the centre of mass, hence the product. The interpolation pose is
      // left alone, as Bullet works out a kinematic body's velocity from the difference between
      // the two. The move stays pending so that WriteBack knows to write moveTarget to the
      // transform.
      object.setWorldTransform(binding.moveTarget * binding.centerOfMass);
      // Triggers and meshes that move with the body are brought along now, so the step already
      // sees them at the target.
      PlaceFollowers(*body);
    } else {
      SweptMove(*body);
      // Can be cleared here because WriteBack reads a non-kinematic body's pose from Bullet, not
      // from moveTarget.
      binding.ClearMove();
    }
  }
}

// Moves a non-kinematic body towards its target, as far as the sweep allows. Only the position is
// swept; the target rotation is applied in full even when the body stops short.
void PhysicsWorld::SweptMove(Rigidbody& body) {
  BodyBinding& binding = PhysicsBindings::Of(body);
  QueryFilter filter;
  // The sweep meets what the body itself would collide with: layers its own layer collides with,
  // no triggers, and nothing carrying its own owner number.
  filter.layers = settings_.matrix.MaskOf(binding.layer);
  filter.hitTriggers = false;
  filter.ignoredOwner = binding.serial;
  const btVector3 reached =
      SweepBody(*dynamics_, binding, BodyObjectPose(binding), binding.moveTarget.getOrigin(), filter);
  const btTransform pose = btTransform(binding.moveTarget.getRotation(), reached) * binding.centerOfMass;
  btRigidBody& object = *binding.body;
  object.setWorldTransform(pose);
  // Both poses are set so that the jump is not taken for motion to interpolate across.
  object.setInterpolationWorldTransform(pose);
  object.activate(true);
  // Refreshes the broadphase bound at once, because bodies later in MakeMoves's loop sweep through
  // the same Bullet world and would otherwise meet the old bound.
  dynamics_->updateSingleAabb(&object);
}

// Has to run after stepSimulation, which updates the rest count it adjusts. With Bullet's default
// wait of 2 s, a restPace of 3 and dt = 0.02, a slow step counts 0.02 + 0.06 = 0.08, so the wait
// is used up after about 25 steps, or 0.5 s.
void PhysicsWorld::PaceSleep(float dt) {
  for (Rigidbody* body : bodies_) {
    const BodyBinding& binding = PhysicsBindings::Of(*body);
    if (binding.restPace == 0 || !binding.inWorld) {
      continue;
    }
    // Bullet has added the step to the count if the body was slow in it, and cleared it if not.
    btRigidBody& object = *binding.body;
    // A count of 0 means the body was not slow in this step, so there is nothing to speed up.
    // Sleeping bodies are left alone.
    if (object.isActive() && object.getDeactivationTime() > 0) {
      object.setDeactivationTime(object.getDeactivationTime() + dt * binding.restPace);
    }
  }
}

// Copies the step's results from Bullet to the transforms in three passes: collect the poses,
// write them parents first, then record versions and place followers.
void PhysicsWorld::WriteBack() {
  struct Placed {
    Rigidbody* body;
    btTransform pose;
    int depth;
  };
  std::vector<Placed> placed;
  bool nested = false;
  for (Rigidbody* body : bodies_) {
    BodyBinding& binding = PhysicsBindings::Of(*body);
    if (!binding.inWorld) {
      continue;
    }
    btTransform pose;
    if (body->kinematic()) {
      // Without a pending move a kinematic body follows its transform, so there is nothing to
      // write back.
      if (!binding.MovePending()) {
        continue;
      }
      pose = binding.moveTarget;
      binding.ClearMove();
    } else if (binding.body->isActive()) {
      pose = BodyObjectPose(binding);
    } else {
      continue;
    }
    const int depth = Depth(body->transform());
    // Stays false while every placed body is a root, which saves the sort.
    nested = nested || depth > 0;
    placed.push_back({body, pose, depth});
  }
  if (nested) {
    // Parents first: placing a parent moves its children, which then take their own poses.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.depth < b.depth; });
  }
  for (const Placed& entry : placed) {
    entry.body->transform().SetPositionAndRotation(FromBullet(entry.pose.getOrigin()),
                                                   FromBullet(entry.pose.getRotation()));
  }
  for (const Placed& entry : placed) {
    // Taken after the write, so the version covers the body's own motion and a later difference
    // means that something else moved the transform.
    PhysicsBindings::Of(*entry.body).version = entry.body->transform().version();
    // Kinematic bodies are left out because MakeMoves already placed their followers at this pose.
    if (!entry.body->kinematic()) {
      PlaceFollowers(*entry.body);
    }
  }
}

}  // namespace engine
