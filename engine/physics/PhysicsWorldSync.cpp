// Following transforms: what code has moved since the last step moves in Bullet too.
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsPoses.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics_detail::LayerBit;
using physics_detail::ObjectPose;
using physics_detail::ShapePose;

void PhysicsWorld::SyncTransforms() {
  Refresh();
  syncingBodies_.swap(queuedBodies_);
  for (Rigidbody* body : syncingBodies_) {
    PhysicsBindings::Of(*body).queued = false;
    SyncBody(*body);
  }
  syncingBodies_.clear();
  syncingColliders_.swap(queuedColliders_);
  for (Collider* collider : syncingColliders_) {
    PhysicsBindings::Of(*collider).queued = false;
    SyncCollider(*collider);
  }
  syncingColliders_.clear();
  Refresh();
}

void PhysicsWorld::QueueSync(Collider& collider) {
  ColliderBinding& binding = PhysicsBindings::Of(collider);
  if (!binding.queued) {
    binding.queued = true;
    queuedColliders_.push_back(&collider);
  }
}

void PhysicsWorld::QueueSync(Rigidbody& body) {
  BodyBinding& binding = PhysicsBindings::Of(body);
  if (!binding.queued) {
    binding.queued = true;
    queuedBodies_.push_back(&body);
  }
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
  BodyBinding& binding = PhysicsBindings::Of(body);
  // The transform tells of an ancestor's move only once until its placement is computed again.
  body.transform().UpdateWorldPlacement();
  if (!binding.inWorld) {
    return;
  }
  if (const int layer = body.sceneObject().layer(); layer != binding.layer) {
    binding.layer = layer;
    binding.body->setUserIndex2(layer);
    Readd(*binding.body);
  }
  if (body.transform().version() != binding.version) {
    Teleport(body);
  }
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
  if (object.isActive()) {
    dynamics_->updateSingleAabb(&object);  // else an inert bone (see ConfigureBody): no bounds to keep
  }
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
  collider.transform().UpdateWorldPlacement();
  if (binding.placement == ColliderPlacement::CompoundChild) {
    SyncCompoundChild(collider);
    return;
  }
  if (binding.placement != ColliderPlacement::Standalone) {
    return;
  }
  btRigidBody& object = *binding.object;
  if (const int layer = collider.sceneObject().layer(); layer != binding.layer) {
    binding.layer = layer;
    object.setUserIndex2(layer);
    Readd(object);
  }
  const bool controller = binding.serial != 0;
  const bool leftItsBody = binding.body && !collider.transform().IsChildOf(binding.body->transform());
  const bool joinedABody = !binding.body && !controller && RegisteredBodyOf(collider);
  if (collider.transform().parent() != binding.parent || leftItsBody || joinedABody) {
    MarkDirty(collider);  // moved in the hierarchy: perhaps under another body, or none
    return;
  }
  if (binding.body) {
    // A follower: only a move relative to its body matters, which one on the body's own object
    // (a crowd's bone triggers) never makes.
    if (&collider.sceneObject() == &binding.body->sceneObject()) {
      return;
    }
    const std::uint64_t relative = collider.transform().version() - binding.body->transform().version();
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
  const std::uint64_t version = collider.transform().version();
  if (version == binding.version) {
    return;
  }
  binding.version = version;
  if (glm::abs(collider.transform().lossyScale()) != binding.builtScale) {
    MarkDirty(collider);
    return;
  }
  const btTransform pose = ShapePose(collider);
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  const btDbvtVolume was = proxy ? btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax) : btDbvtVolume();
  object.setWorldTransform(pose);
  object.setInterpolationWorldTransform(pose);
  dynamics_->updateSingleAabb(&object);
  if (proxy && !collider.triggerVolume()) {
    WakeSleepersAround(was, btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax));
  }
}

// Bullet leaves a sleeping body where it is when the static collider it rests on (or is about to be
// hit by) is moved by hand: the simulated bodies sleeping within its bounds, where it was and where
// it is now, wake up. Static objects count as sleeping in Bullet too, and stay asleep. One search
// over both bounds at once: what it meets wakes only where the broadphase's own test finds it in
// one of them, so the same bodies wake as with a search of each.
void PhysicsWorld::WakeSleepersAround(const btDbvtVolume& was, const btDbvtVolume& now) {
  struct Waker final : btBroadphaseAabbCallback {
    Waker(const btDbvtVolume& from, const btDbvtVolume& to) : was(from), now(to) {}
    bool process(const btBroadphaseProxy* proxy) override {
      auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (!other->isStaticOrKinematicObject() && other->getActivationState() == ISLAND_SLEEPING) {
        const btDbvtVolume& bounds = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
        if (Intersect(bounds, was) || Intersect(bounds, now)) {
          other->activate(true);
        }
      }
      return true;
    }
    const btDbvtVolume& was;
    const btDbvtVolume& now;
  };
  btDbvtVolume both;
  Merge(was, now, both);
  Waker waker(was, now);
  broadphase_->aabbTest(both.Mins(), both.Maxs(), waker);
}

void PhysicsWorld::SyncCompoundChild(Collider& collider) {
  ColliderBinding& binding = PhysicsBindings::Of(collider);
  Rigidbody& body = *binding.body;
  // Queries filter a body by the layers of its colliders, which code may change at any time.
  if (const int layer = collider.sceneObject().layer(); layer != binding.layer) {
    binding.layer = layer;
    RefreshChildLayers(body);
  }
  if (&collider.sceneObject() == &body.sceneObject()) {
    return;  // moves with the body's own object
  }
  if (collider.transform().parent() != binding.parent || !collider.transform().IsChildOf(body.transform())) {
    MarkDirty(collider);  // moved in the hierarchy: perhaps out of this body
  } else if (collider.transform().version() - body.transform().version() != binding.relativeVersion) {
    MarkDirty(body);  // moved within the body: the compound changes
  }
}

void PhysicsWorld::RefreshChildLayers(Rigidbody& body) {
  BodyBinding& binding = PhysicsBindings::Of(body);
  binding.childLayers = 0;
  for (const Collider* child : binding.children) {
    binding.childLayers |= LayerBit(child->sceneObject().layer());
  }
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

}  // namespace engine
