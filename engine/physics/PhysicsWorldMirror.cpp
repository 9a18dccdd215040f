// The Bullet mirror of the physics components: placing colliders in Bullet (as a body's compound
// child or an object of their own), detaching them, rebuilding bodies and joints.
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyShape.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsPoses.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::ToBullet;
using physics_detail::BodyObjectPose;
using physics_detail::LayerBit;
using physics_detail::ObjectPose;
using physics_detail::ShapePose;
using physics_detail::SortByCreation;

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
  // Bullet derives a kinematic object's velocity every step, for the contacts it pushes with; a
  // trigger pushes nothing, so one that follows a body (a crowd's bones) moves as a static object.
  if (moving && !collider.triggerVolume()) {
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
    // Bullet's step bounds every awake object again; until then only sweeps look, and they pass
    // by triggers.
    if (!beforeStep_ || !follower->triggerVolume()) {
      dynamics_->updateSingleAabb(&object);
    }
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
  binding.body = body;
  binding.connected = connected;
  // Between bodies that only code moves (an animated ragdoll's bones) a joint holds nothing, yet
  // Bullet's solver would look it over once for every island in every step: it joins the solver
  // when one of its bodies is released (which makes the joint again, from the poses of then).
  binding.solving = !body->kinematic() || (connected && !connected->kinematic());
  if (binding.solving) {
    dynamics_->addConstraint(binding.constraint.get(),
                             /*disableCollisionsBetweenLinkedBodies*/ !joint.enableCollision());
  }
}

void PhysicsWorld::DropJoint(Joint& joint) {
  JointBinding& binding = PhysicsBindings::Of(joint);
  if (binding.solving) {
    dynamics_->removeConstraint(binding.constraint.get());
    binding.solving = false;
  }
  binding.constraint.reset();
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

}  // namespace engine
