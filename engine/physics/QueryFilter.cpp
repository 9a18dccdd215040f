/*
 * Judges hits in two stages, as a body passes AcceptsObject when just one of its colliders is on a
 * wanted layer, and AcceptsCollider must then settle the single collider and ignoredTree.
 */
#include "engine/physics/QueryFilter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

bool QueryFilter::AcceptsObject(const btCollisionObject& object) const {
  if (ignoredOwner != 0 && object.getUserIndex3() == ignoredOwner) {
    return false;
  }
  if (!hitTriggers && (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0) {
    return false;
  }
  switch (PhysicsBindings::OwnerKind(object)) {
    case BulletOwner::Collider: {
      const auto* collider = static_cast<const Collider*>(object.getUserPointer());
      // The shift binds before the mask: layer 3 with layers 0b1000 gives 1 and passes.
      return collider != ignoredCollider &&
             (layers >> static_cast<unsigned>(collider->sceneObject().layer()) & 1u) != 0;
    }
    case BulletOwner::Body: {
      const BodyBinding& body = PhysicsBindings::Of(*static_cast<const Rigidbody*>(object.getUserPointer()));
      const bool onlyTheIgnored = body.children.size() == 1 && body.children.front() == ignoredCollider;
      // childLayers is the union of the children's layer bits, so a body without solid colliders
      // has none and is turned down.
      return !onlyTheIgnored && (body.childLayers & layers) != 0;
    }
    case BulletOwner::None:
      break;
  }
  return false;
}

bool QueryFilter::AcceptsCollider(const Collider& collider) const {
  if (&collider == ignoredCollider ||
      (layers >> static_cast<unsigned>(collider.sceneObject().layer()) & 1u) == 0) {
    return false;
  }
  return !ignoredTree || !collider.transform().IsChildOf(*ignoredTree);
}

}  // namespace engine
