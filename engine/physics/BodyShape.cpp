/*
 * Chooses a body's collision shape by its number of colliders and records where that shape's frame
 * sits in the object's frame. Only the compound is owned by the binding; the single and empty
 * shapes are borrowed and must outlive their use by the body.
 */
#include "engine/physics/BodyShape.h"

#include <algorithm>

#include "engine/physics/PhysicsBindings.h"

namespace engine {

void BuildBodyShape(BodyBinding& binding, btCollisionShape& empty) {
  std::unique_ptr<btCompoundShape> compound;
  if (binding.children.empty()) {
    binding.shape = &empty;
    binding.centerOfMass = btTransform::getIdentity();
  } else if (binding.children.size() == 1) {
    const ColliderBinding& only = PhysicsBindings::Of(*binding.children.front());
    binding.shape = only.shape.get();
    binding.centerOfMass = only.localPose;
  } else {
    btVector3 centre(0, 0, 0);
    float totalVolume = 0;
    for (Collider* child : binding.children) {
      const ColliderBinding& childBinding = PhysicsBindings::Of(*child);
      btVector3 min, max;
      childBinding.shape->getAabb(btTransform::getIdentity(), min, max);
      const btVector3 size = max - min;
      // Volume is that of the unrotated bounding box, and the floor keeps the division below from
      // hitting zero for flat shapes. Volumes 1 at x = 0 and 2 at x = 3 give a centre of x = 2, so
      // the children end up at -2 and 1.
      const float volume = std::max(size.x() * size.y() * size.z(), 1e-9f);
      centre += childBinding.localPose.getOrigin() * volume;
      totalVolume += volume;
    }
    centre /= totalVolume;
    compound = std::make_unique<btCompoundShape>();
    for (Collider* child : binding.children) {
      btTransform local = PhysicsBindings::Of(*child).localPose;
      local.setOrigin(local.getOrigin() - centre);
      compound->addChildShape(local, PhysicsBindings::Of(*child).shape.get());
    }
    binding.shape = compound.get();
    binding.centerOfMass = btTransform(btQuaternion::getIdentity(), centre);
  }
  // The body lets go of the old compound before it goes.
  binding.body->setCollisionShape(binding.shape);
  binding.compound = std::move(compound);
}

}  // namespace engine
