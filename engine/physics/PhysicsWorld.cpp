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
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StaticMeshData.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {
namespace {

using bullet::FromBullet;
using bullet::ToBullet;

btTransform ObjectPose(const Transform& transform) {
  return ToBullet(transform.position(), transform.rotation());
}

btTransform ShapePose(const Collider& collider) {
  return ToBullet(collider.ShapePosition(), collider.ShapeRotation());
}

// The pose of a body's object from its Bullet (centre-of-mass) pose.
btTransform BodyObjectPose(const BodyBinding& binding) {
  return binding.body->getWorldTransform() * binding.centerOfMass.inverse();
}

// Where a pending move takes the body's object, starting from where the body is now: transform
// writes since the move was asked for have already placed it there.
btTransform ResolvedMove(const BodyBinding& binding) {
  const btTransform start = BodyObjectPose(binding);
  const btVector3 origin = binding.movesPosition ? start.getOrigin() + binding.moveOffset : start.getOrigin();
  const btQuaternion rotation =
      binding.movesRotation ? (binding.moveTurn * start.getRotation()).normalized() : start.getRotation();
  return btTransform(rotation, origin);
}

template <class T>
void SortByCreation(std::vector<T*>& items) {
  std::sort(items.begin(), items.end(),
            [](const T* a, const T* b) { return a->InstanceId() < b->InstanceId(); });
}

int Depth(const Transform& transform) {
  int depth = 0;
  for (const Transform* node = transform.parent(); node; node = node->parent()) {
    ++depth;
  }
  return depth;
}

std::uint32_t LayerBit(int layer) {
  return 1u << static_cast<unsigned>(layer & 31);
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
  std::vector<std::string> problems;
  settings_ = PhysicsSettings::Read(ProjectOf(world).Section("physics"), ProjectOf(world).layers(), problems);
  for (const std::string& problem : problems) {
    Log::Error("Project settings settings/project.json: at /" + problem);
  }
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        configuration_.get());
  dynamics_->setGravity(ToBullet(settings_.gravity));
  // Static things are placed by hand (see SyncCollider); updating every box each step is waste.
  dynamics_->setForceUpdateAllAabbs(false);
  pairFilter_ = std::make_unique<PairFilter>(settings_.matrix);
  dynamics_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
  emptyShape_ = std::make_unique<btEmptyShape>();
  triggers_ = std::make_unique<TriggerTracker>(world);
  AssetsOf(world).RegisterLoader<StaticMeshData>(&StaticMeshData::Load);
}

PhysicsWorld::~PhysicsWorld() {
  for (Joint* joint : std::vector<Joint*>(joints_)) {
    RemoveJoint(*joint);
  }
  for (Collider* collider : std::vector<Collider*>(colliders_)) {
    Detach(*collider);
    PhysicsBindings::Of(*collider).world = nullptr;
  }
  for (Rigidbody* body : std::vector<Rigidbody*>(bodies_)) {
    RemoveBody(*body);
  }
}

// ---- registration ----

void PhysicsWorld::AddCollider(Collider& collider) {
  ColliderBinding& binding = PhysicsBindings::Of(collider);
  if (binding.world) {
    return;
  }
  binding.world = this;
  if (dynamic_cast<CharacterController*>(&collider)) {
    binding.serial = ++lastSerial_;
  }
  colliders_.push_back(&collider);
  MarkDirty(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  ColliderBinding& binding = PhysicsBindings::Of(collider);
  if (binding.world != this) {
    return;
  }
  Rigidbody* body = binding.body;
  Detach(collider);
  std::erase(colliders_, &collider);
  std::erase(dirtyColliders_, &collider);
  binding.world = nullptr;
  binding.dirty = false;
  // Last, so that whatever the reports do finds the collider already gone.
  triggers_->ColliderRemoved(collider, body);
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
  binding.serial = ++lastSerial_;
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, emptyShape_.get());
  binding.body = std::make_unique<btRigidBody>(info);
  bodies_.push_back(&body);
  if (const std::string problem = body.Problem(); !problem.empty()) {
    Log::Error("Rigidbody on " + body.sceneObject().HierarchyPath() + ": " + problem, &body.sceneObject());
  }
  MarkDirty(body);
  // Colliders below may belong to this body from now on.
  for (Collider* collider : body.sceneObject().GetComponentsInChildren<Collider>(true)) {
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
  DropJointsOf(body);
  for (Collider* child : binding.children) {
    // The shape stays with the collider; the compound that holds it goes with the body.
    ColliderBinding& childBinding = PhysicsBindings::Of(*child);
    childBinding.placement = ColliderPlacement::None;
    childBinding.body = nullptr;
    MarkDirty(*child);
  }
  for (Collider* follower : std::vector<Collider*>(binding.followers)) {
    Detach(*follower);
    MarkDirty(*follower);
  }
  binding.children.clear();
  binding.followers.clear();
  if (binding.inWorld) {
    dynamics_->removeRigidBody(binding.body.get());
  }
  binding.body.reset();
  binding.shape = nullptr;
  binding.compound.reset();
  binding.inWorld = false;
  binding.dirty = false;
  binding.ClearMove();
  binding.world = nullptr;
  std::erase(bodies_, &body);
  std::erase(dirtyBodies_, &body);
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
  PhysicsBindings::Of(joint).reported = false;
  MarkDirty(joint);
}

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

// ---- settings ----

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  settings_.gravity = gravity;
  dynamics_->setGravity(ToBullet(gravity));
  for (Rigidbody* body : bodies_) {
    BodyBinding& binding = PhysicsBindings::Of(*body);
    if (binding.inWorld) {
      ConfigureBody(*body, binding, ToBullet(gravity));
      binding.body->activate(true);
    }
  }
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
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

void PhysicsWorld::Readd(btRigidBody& object) {
  dynamics_->removeRigidBody(&object);
  AddToBullet(object);
}

// Bullet gives an object its exact bounds when it is added and widens them by the contact
// threshold whenever it updates them, and ray queries depend on those bounds. This world never
// updates a static collider again (see the constructor), so without this the collider would be hit
// differently from the same one in a Bullet world that updates every object each step.
void PhysicsWorld::AddToBullet(btRigidBody& object) {
  dynamics_->addRigidBody(&object);
  dynamics_->updateSingleAabb(&object);
}

// ---- bringing Bullet up to date ----

void PhysicsWorld::Refresh() {
  if (!dirty_) {
    return;
  }
  dirty_ = false;
  // In creation order, so that Bullet sees the same sequence on every run.
  std::vector<Collider*> colliders = std::exchange(dirtyColliders_, {});
  SortByCreation(colliders);
  for (Collider* collider : colliders) {
    PhysicsBindings::Of(*collider).dirty = false;
    Place(*collider);
  }
  std::vector<Rigidbody*> bodies = std::exchange(dirtyBodies_, {});
  SortByCreation(bodies);
  for (Rigidbody* body : bodies) {
    PhysicsBindings::Of(*body).dirty = false;
    RebuildBody(*body);
  }
  std::vector<Joint*> joints = std::exchange(dirtyJoints_, {});
  SortByCreation(joints);
  for (Joint* joint : joints) {
    PhysicsBindings::Of(*joint).dirty = false;
    RebuildJoint(*joint);
  }
  retiredShapes_.clear();
  dirty_ = !dirtyColliders_.empty() || !dirtyBodies_.empty() || !dirtyJoints_.empty();
}

Rigidbody* PhysicsWorld::RegisteredBodyOf(const Collider& collider) const {
  for (const Transform* node = &collider.transform(); node; node = node->parent()) {
    if (Rigidbody* body = node->sceneObject().GetComponent<Rigidbody>();
        body && PhysicsBindings::Of(*body).world == this) {
      return body;
    }
  }
  return nullptr;
}

void PhysicsWorld::ReportProblem(const Collider& collider) {
  if (const std::string problem = collider.Problem(); !problem.empty()) {
    Log::Error(collider.TypeName() + " on " + collider.sceneObject().HierarchyPath() + ": " + problem,
               &collider.sceneObject());
  }
}

void PhysicsWorld::Place(Collider& collider) {
  ColliderBinding& binding = PhysicsBindings::Of(collider);
  Detach(collider);
  ReportProblem(collider);
  const Vector3 scale = glm::abs(collider.transform().lossyScale());
  binding.shape = collider.CreateShape(scale);
  binding.builtScale = scale;
  binding.layer = collider.sceneObject().layer();
  binding.version = collider.transform().version();
  binding.parent = collider.transform().parent();
  if (!binding.shape) {
    return;
  }
  const bool controller = binding.serial != 0;
  Rigidbody* body = controller ? nullptr : RegisteredBodyOf(collider);
  if (body && !collider.triggerVolume() && binding.shape->isConvex()) {
    binding.placement = ColliderPlacement::CompoundChild;
    binding.body = body;
    PhysicsBindings::Of(*body).children.push_back(&collider);
    MarkDirty(*body);
    return;
  }
  if (body && !collider.triggerVolume() && !body->kinematic()) {
    Log::Warning(collider.TypeName() + " on " + collider.sceneObject().HierarchyPath() +
                     " moves with its simulated Rigidbody but does not collide for it; only convex shapes do",
                 &collider.sceneObject());
  }
  PlaceStandalone(collider, body);
}

void PhysicsWorld::PlaceStandalone(Collider& collider, Rigidbody* body) {
  ColliderBinding& binding = PhysicsBindings::Of(collider);
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, binding.shape.get());
  binding.object = std::make_unique<btRigidBody>(info);
  btRigidBody& object = *binding.object;
  const bool moving = body || binding.serial != 0;
  object.setUserPointer(&collider);
  object.setUserIndex(static_cast<int>(BulletOwner::Collider));
  object.setUserIndex2(binding.layer);
  object.setUserIndex3(body ? PhysicsBindings::Of(*body).serial : binding.serial);
  int flags = object.getCollisionFlags();
  if (moving) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  if (collider.triggerVolume()) {
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  }
  object.setCollisionFlags(flags);
  ApplyMaterial(&collider, object);
  btTransform pose = ShapePose(collider);
  if (body) {
    const BodyBinding& bodyBinding = PhysicsBindings::Of(*body);
    const btTransform bodyPose = ObjectPose(body->transform());
    binding.localPose = bodyPose.inverse() * pose;
    binding.relativeVersion = binding.version - body->transform().version();
    binding.body = body;
    PhysicsBindings::Of(*body).followers.push_back(&collider);
    if (bodyBinding.inWorld) {
      pose = BodyObjectPose(bodyBinding) * binding.localPose;
    }
  }
  object.setWorldTransform(pose);
  object.setInterpolationWorldTransform(pose);
  AddToBullet(object);
  if (moving) {
    // Moved by hand every step; awake so that Bullet derives its velocity and tests its pairs.
    object.forceActivationState(DISABLE_DEACTIVATION);
  }
  binding.placement = ColliderPlacement::Standalone;
}

void PhysicsWorld::Detach(Collider& collider) {
  ColliderBinding& binding = PhysicsBindings::Of(collider);
  switch (binding.placement) {
    case ColliderPlacement::CompoundChild: {
      BodyBinding& body = PhysicsBindings::Of(*binding.body);
      std::erase(body.children, &collider);
      MarkDirty(*binding.body);
      break;
    }
    case ColliderPlacement::Standalone:
      dynamics_->removeRigidBody(binding.object.get());
      binding.object.reset();
      if (binding.body) {
        std::erase(PhysicsBindings::Of(*binding.body).followers, &collider);
      }
      break;
    case ColliderPlacement::None:
      break;
  }
  binding.placement = ColliderPlacement::None;
  binding.body = nullptr;
  if (binding.shape) {
    retiredShapes_.push_back(std::move(binding.shape));
  }
}

void PhysicsWorld::ApplyMaterial(const Collider* collider, btRigidBody& object) {
  const PhysicMaterial* material = collider ? collider->sharedMaterial().Get() : nullptr;
  object.setFriction(material ? material->friction() : PhysicMaterial::kDefaultFriction);
  object.setRestitution(material ? material->bounce() : 0.0f);
  if (material && !reportedMaterials_.contains(material)) {
    reportedMaterials_.insert(material);
    if (const std::string problem = material->Problem(); !problem.empty()) {
      Log::Error("PhysicMaterial " + collider->sharedMaterial().path() + ": " + problem);
    }
  }
}

void PhysicsWorld::RebuildBody(Rigidbody& body) {
  BodyBinding& binding = PhysicsBindings::Of(body);
  if (binding.world != this) {
    return;
  }
  if (binding.inWorld) {
    dynamics_->removeRigidBody(binding.body.get());
    binding.inWorld = false;
  }
  DropJointsOf(body);
  SortByCreation(binding.children);
  const btTransform objectPose = ObjectPose(body.transform());
  const btTransform toObject = objectPose.inverse();
  const std::uint64_t bodyVersion = body.transform().version();

  binding.childLayers = 0;
  for (Collider* child : binding.children) {
    ColliderBinding& childBinding = PhysicsBindings::Of(*child);
    childBinding.localPose = toObject * ShapePose(*child);
    childBinding.relativeVersion = child->transform().version() - bodyVersion;
    binding.childLayers |= LayerBit(child->sceneObject().layer());
  }
  BuildBodyShape(binding, *emptyShape_);
  btRigidBody& object = *binding.body;

  const auto withMaterial = std::find_if(binding.children.begin(), binding.children.end(),
                                         [](const Collider* child) { return bool(child->sharedMaterial()); });
  ApplyMaterial(withMaterial != binding.children.end() ? *withMaterial
                : binding.children.empty()             ? nullptr
                                                       : binding.children.front(),
                object);
  ConfigureBody(body, binding, ToBullet(settings_.gravity));
  const btTransform pose = objectPose * binding.centerOfMass;
  object.setWorldTransform(pose);
  object.setInterpolationWorldTransform(pose);
  binding.layer = body.sceneObject().layer();
  object.setUserPointer(&body);
  object.setUserIndex(static_cast<int>(BulletOwner::Body));
  object.setUserIndex2(binding.layer);
  object.setUserIndex3(binding.serial);
  AddToBullet(object);
  object.activate(true);
  binding.inWorld = true;
  binding.version = bodyVersion;
  PlaceFollowers(body);
  // Joints waiting for a body may be able to act now.
  for (Joint* joint : joints_) {
    if (!PhysicsBindings::Of(*joint).constraint) {
      MarkDirty(*joint);
    }
  }
}

void PhysicsWorld::PlaceFollowers(Rigidbody& body) {
  const BodyBinding& binding = PhysicsBindings::Of(body);
  if (binding.followers.empty()) {
    return;
  }
  const btTransform objectPose = BodyObjectPose(binding);
  for (Collider* follower : binding.followers) {
    btRigidBody& object = *PhysicsBindings::Of(*follower).object;
    object.setWorldTransform(objectPose * PhysicsBindings::Of(*follower).localPose);
    dynamics_->updateSingleAabb(&object);
  }
}

// ---- joints ----

void PhysicsWorld::RebuildJoint(Joint& joint) {
  JointBinding& binding = PhysicsBindings::Of(joint);
  if (binding.world != this) {
    return;
  }
  DropJoint(joint);
  Rigidbody* body = nullptr;
  for (Rigidbody* candidate : joint.sceneObject().GetComponents<Rigidbody>()) {
    if (PhysicsBindings::Of(*candidate).inWorld) {
      body = candidate;
    }
  }
  Rigidbody* connected = joint.otherBody();
  const auto report = [&](const std::string& problem) {
    if (!binding.reported) {
      binding.reported = true;
      Log::Error(joint.TypeName() + " on " + joint.sceneObject().HierarchyPath() + ": " + problem,
                 &joint.sceneObject());
    }
  };
  if (!body) {
    report("needs an enabled Rigidbody on the same object; the joint does nothing until there is one");
    return;
  }
  if (connected == body) {
    report("is connected to its own Rigidbody; the joint does nothing");
    return;
  }
  if (connected && !PhysicsBindings::Of(*connected).inWorld) {
    return;  // made when the connected body enters the simulation
  }
  const btTransform frame = ToBullet(joint.WorldAnchor(), joint.WorldFrameRotation());
  btRigidBody& own = *PhysicsBindings::Of(*body).body;
  btRigidBody* other = connected ? PhysicsBindings::Of(*connected).body.get() : nullptr;
  binding.constraint = joint.CreateConstraint(own, other, own.getWorldTransform().inverse() * frame,
                                              other ? other->getWorldTransform().inverse() * frame : frame);
  dynamics_->addConstraint(binding.constraint.get(),
                           /*disableCollisionsBetweenLinkedBodies*/ !joint.enableCollision());
  binding.body = body;
  binding.connected = connected;
}

void PhysicsWorld::DropJoint(Joint& joint) {
  JointBinding& binding = PhysicsBindings::Of(joint);
  if (binding.constraint) {
    dynamics_->removeConstraint(binding.constraint.get());
    binding.constraint.reset();
  }
  binding.body = nullptr;
  binding.connected = nullptr;
}

void PhysicsWorld::DropJointsOf(const Rigidbody& body) {
  for (Joint* joint : joints_) {
    const JointBinding& binding = PhysicsBindings::Of(*joint);
    if (binding.constraint && (binding.body == &body || binding.connected == &body)) {
      DropJoint(*joint);
      MarkDirty(*joint);
    }
  }
}

// ---- transforms ----

void PhysicsWorld::SyncTransforms() {
  Refresh();
  for (Rigidbody* body : bodies_) {
    SyncBody(*body);
  }
  for (Collider* collider : colliders_) {
    SyncCollider(*collider);
  }
  Refresh();
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
  BodyBinding& binding = PhysicsBindings::Of(body);
  if (!binding.inWorld) {
    return;
  }
  if (const int layer = body.sceneObject().layer(); layer != binding.layer) {
    binding.layer = layer;
    binding.body->setUserIndex2(layer);
    Readd(*binding.body);
  }
  const std::uint64_t version = body.transform().version();
  if (version != binding.version) {
    Teleport(body);
  }
  // Queries filter a body by the layers of its colliders, which code may change at any time.
  std::uint32_t childLayers = 0;
  for (Collider* child : binding.children) {
    childLayers |= LayerBit(child->sceneObject().layer());
    if (&child->sceneObject() == &body.sceneObject()) {
      continue;
    }
    if (child->transform().parent() != PhysicsBindings::Of(*child).parent) {
      MarkDirty(*child);  // moved in the hierarchy: perhaps out of this body
    } else if (child->transform().version() - version != PhysicsBindings::Of(*child).relativeVersion) {
      MarkDirty(body);  // moved within the body: the compound changes
    }
  }
  binding.childLayers = childLayers;
}

void PhysicsWorld::Teleport(Rigidbody& body) {
  BodyBinding& binding = PhysicsBindings::Of(body);
  const btTransform pose = ObjectPose(body.transform()) * binding.centerOfMass;
  btRigidBody& object = *binding.body;
  object.setWorldTransform(pose);
  object.setInterpolationWorldTransform(pose);
  if (!body.kinematic()) {
    object.activate(true);
  }
  dynamics_->updateSingleAabb(&object);
  binding.version = body.transform().version();
  for (Collider* child : binding.children) {
    if (glm::abs(child->transform().lossyScale()) != PhysicsBindings::Of(*child).builtScale) {
      MarkDirty(*child);
    }
  }
  PlaceFollowers(body);
}

void PhysicsWorld::SyncCollider(Collider& collider) {
  ColliderBinding& binding = PhysicsBindings::Of(collider);
  if (binding.placement != ColliderPlacement::Standalone) {
    return;
  }
  btRigidBody& object = *binding.object;
  if (const int layer = collider.sceneObject().layer(); layer != binding.layer) {
    binding.layer = layer;
    object.setUserIndex2(layer);
    Readd(object);
  }
  if (collider.transform().parent() != binding.parent) {
    MarkDirty(collider);  // moved in the hierarchy: perhaps under another body, or none
    return;
  }
  const std::uint64_t version = collider.transform().version();
  if (binding.body) {
    // A follower: only a move relative to its body matters.
    const std::uint64_t relative = version - binding.body->transform().version();
    if (relative != binding.relativeVersion) {
      binding.relativeVersion = relative;
      binding.localPose = ObjectPose(binding.body->transform()).inverse() * ShapePose(collider);
      if (glm::abs(collider.transform().lossyScale()) != binding.builtScale) {
        MarkDirty(collider);
      }
      PlaceFollowers(*binding.body);
    }
    return;
  }
  if (version == binding.version) {
    return;
  }
  binding.version = version;
  if (glm::abs(collider.transform().lossyScale()) != binding.builtScale) {
    MarkDirty(collider);
    return;
  }
  const btTransform pose = ShapePose(collider);
  object.setWorldTransform(pose);
  object.setInterpolationWorldTransform(pose);
  dynamics_->updateSingleAabb(&object);
}

void PhysicsWorld::ControllerMoved(CharacterController& controller) {
  ColliderBinding& binding = PhysicsBindings::Of(controller);
  if (binding.placement != ColliderPlacement::Standalone) {
    return;
  }
  // The interpolation pose stays where the last step left it, so the step that follows gives the
  // controller the velocity of its moves and it pushes bodies accordingly.
  binding.object->setWorldTransform(ShapePose(controller));
  dynamics_->updateSingleAabb(binding.object.get());
  binding.version = controller.transform().version();
}

// ---- the step ----

void PhysicsWorld::PhysicsStep(float dt) {
  ++stepCount_;
  SyncTransforms();
  MakeMoves(dt);
  dynamics_->stepSimulation(dt, 0, dt);
  WriteBack();
  triggers_->Report(*dispatcher_);
}

void PhysicsWorld::MakeMoves(float dt) {
  for (Rigidbody* body : bodies_) {
    BodyBinding& binding = PhysicsBindings::Of(*body);
    if (!binding.inWorld) {
      continue;
    }
    btRigidBody& object = *binding.body;
    if (!binding.angularAcceleration.fuzzyZero()) {
      object.setAngularVelocity(object.getAngularVelocity() +
                                binding.angularAcceleration * dt * object.getAngularFactor());
      binding.angularAcceleration.setZero();
    }
    if (!binding.MovePending()) {
      continue;
    }
    binding.moveTarget = ResolvedMove(binding);
    if (body->kinematic()) {
      object.setWorldTransform(binding.moveTarget * binding.centerOfMass);
      PlaceFollowers(*body);
    } else {
      SweptMove(*body);
      binding.ClearMove();
    }
  }
}

void PhysicsWorld::SweptMove(Rigidbody& body) {
  BodyBinding& binding = PhysicsBindings::Of(body);
  QueryFilter filter;
  filter.layers = settings_.matrix.MaskOf(binding.layer);
  filter.hitTriggers = false;
  filter.ignoredOwner = binding.serial;
  const btVector3 reached =
      SweepBody(*dynamics_, binding, BodyObjectPose(binding), binding.moveTarget.getOrigin(), filter);
  const btTransform pose = btTransform(binding.moveTarget.getRotation(), reached) * binding.centerOfMass;
  btRigidBody& object = *binding.body;
  object.setWorldTransform(pose);
  object.setInterpolationWorldTransform(pose);
  object.activate(true);
  dynamics_->updateSingleAabb(&object);
}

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
    PhysicsBindings::Of(*entry.body).version = entry.body->transform().version();
    if (!entry.body->kinematic()) {
      PlaceFollowers(*entry.body);
    }
  }
}

}  // namespace engine
