#pragma once

// Conversions between the engine's maths types and Bullet's. Both use the same component order
// and the same rotation algebra, so a pose means the same thing on either side.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/Math.h"

namespace engine::bullet {

inline btVector3 ToBullet(const Vector3& v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBullet(const btQuaternion& q) {
  return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}

}  // namespace engine::bullet
