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
    case BulletOwner::Collider:
      return (layers >> static_cast<unsigned>(
                            static_cast<const Collider*>(object.getUserPointer())->sceneObject().layer()) &
              1u) != 0;
    case BulletOwner::Body:
      return (PhysicsBindings::Of(*static_cast<const Rigidbody*>(object.getUserPointer())).childLayers &
              layers) != 0;
    case BulletOwner::None:
      break;
  }
  return false;
}

bool QueryFilter::AcceptsCollider(const Collider& collider) const {
  if ((layers >> static_cast<unsigned>(collider.sceneObject().layer()) & 1u) == 0) {
    return false;
  }
  return !ignoredTree || !collider.transform().IsChildOf(*ignoredTree);
}

}  // namespace engine
