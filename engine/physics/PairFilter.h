#pragma once

// Which pairs of Bullet objects Bullet tests at all. Internal to engine/physics.

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "engine/physics/CollisionMatrix.h"

namespace engine {

// None within one body (or controller), none the collision matrix rules out, none with a body
// that has no solid collider, a trigger only with
// something that moves, and solid pairs only when one side is simulated: static and kinematic
// things do not stop each other.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const CollisionMatrix& matrix) : matrix_(matrix) {}

  bool needBroadphaseCollision(btBroadphaseProxy* proxyA, btBroadphaseProxy* proxyB) const override;

 private:
  const CollisionMatrix& matrix_;
};

}  // namespace engine
