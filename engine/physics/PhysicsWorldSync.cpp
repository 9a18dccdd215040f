// Following transforms: what code has moved since the last step moves in Bullet too.
#include "engine/physics/PhysicsWorld.h"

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

}  // namespace engine
