/*
 * Translates in both directions between physics components and the Bullet objects that stand for
 * them. A Bullet object's user index says whether its user pointer is a Collider or a Rigidbody,
 * so the index is read before the pointer is cast. The transform callbacks go the other way,
 * passing a component's moves and layer changes to its PhysicsWorld while it is registered.
 */
#include "engine/physics/PhysicsBindings.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

template <class Owner>
void SyncedBinding<Owner>::TransformMoved(Transform& /*transform*/) {
  if (world) {
    world->QueueSync(*owner);
  }
}

template <class Owner>
void SyncedBinding<Owner>::LayerChanged(Transform& /*transform*/) {
  if (world) {
    world->LayerChanged(*owner);
  }
}

// The member templates are defined in this .cpp, so both owner types are instantiated here for
// other translation units to link against.
template struct SyncedBinding<Collider>;
template struct SyncedBinding<Rigidbody>;

ColliderBinding& PhysicsBindings::Of(Collider& collider) {
  return *collider.binding_;
}

const ColliderBinding& PhysicsBindings::Of(const Collider& collider) {
  return *collider.binding_;
}

BodyBinding& PhysicsBindings::Of(Rigidbody& body) {
  return *body.binding_;
}

const BodyBinding& PhysicsBindings::Of(const Rigidbody& body) {
  return *body.binding_;
}

JointBinding& PhysicsBindings::Of(Joint& joint) {
  return *joint.binding_;
}

Collider* PhysicsBindings::ColliderOf(const btCollisionObject& object, int childIndex) {
  switch (OwnerKind(object)) {
    case BulletOwner::Collider:
      return static_cast<Collider*>(object.getUserPointer());
    case BulletOwner::Body: {
      const std::vector<Collider*>& children = Of(*static_cast<Rigidbody*>(object.getUserPointer())).children;
      if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < children.size()) {
        return children[static_cast<std::size_t>(childIndex)];
      }
      // A body with one solid collider uses that collider's own shape, so no compound index need
      // arrive: -1 still finds the sole child, while index 5 among two children gives null.
      return children.size() == 1 ? children.front() : nullptr;
    }
    case BulletOwner::None:
      break;
  }
  return nullptr;
}

btCollisionObject* PhysicsBindings::BulletObjectOf(Collider& collider) {
  ColliderBinding& binding = Of(collider);
  switch (binding.placement) {
    case ColliderPlacement::Standalone:
      return binding.object.get();
    case ColliderPlacement::CompoundChild:
      return Of(*binding.body).body.get();
    case ColliderPlacement::None:
      break;
  }
  return nullptr;
}

Rigidbody* PhysicsBindings::BodyOf(const btCollisionObject& object) {
  switch (OwnerKind(object)) {
    case BulletOwner::Collider:
      return Of(*static_cast<const Collider*>(object.getUserPointer())).body;
    case BulletOwner::Body:
      return static_cast<Rigidbody*>(object.getUserPointer());
    case BulletOwner::None:
      break;
  }
  return nullptr;
}

}  // namespace engine
