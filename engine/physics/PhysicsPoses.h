#pragma once

// Poses and small helpers the parts of the PhysicsWorld share; internal to engine/physics.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBindings.h"

namespace engine::physics_detail {

inline btTransform ObjectPose(const Transform& transform) {
  return bullet::ToBullet(transform.position(), transform.rotation());
}

inline btTransform ShapePose(const Collider& collider) {
  return bullet::ToBullet(collider.ShapePosition(), collider.ShapeRotation());
}

// The pose of a body's object from its Bullet (centre-of-mass) pose.
inline btTransform BodyObjectPose(const BodyBinding& binding) {
  return binding.body->getWorldTransform() * binding.centerOfMass.inverse();
}

inline std::uint32_t LayerBit(int layer) {
  return 1u << static_cast<unsigned>(layer & 31);
}

// In creation order, so that Bullet sees the same sequence on every run.
template <class T>
void SortByCreation(std::vector<T*>& items) {
  std::sort(items.begin(), items.end(),
            [](const T* a, const T* b) { return a->InstanceId() < b->InstanceId(); });
}

}  // namespace engine::physics_detail
