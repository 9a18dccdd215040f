/*
 * Sweeps a convex shape through the Bullet world and keeps the nearest hit that the query filter
 * lets through. SweepNearest runs Bullet's sweep with a callback that first drops whole objects by
 * their broadphase proxy, then judges each reported contact by start overlap, facing and collider.
 * An accepted contact lowers the closest fraction, so Bullet stops looking farther along the path
 * than that.
 */
#include "engine/physics/ConvexSweep.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsBindings.h"

namespace engine {
namespace {

constexpr float kStartFraction = 1e-6f;  // hits this early count as overlaps at the start
constexpr float kOpposing = -1e-3f;      // cosine below which a normal opposes the motion

class NearestSweep final : public btCollisionWorld::ConvexResultCallback {
 public:
  // Normalizing a zero motion would divide by zero, so it is kept as it is; its dot with a normal
  // is then about 0, above kOpposing, and such a sweep finds nothing.
  NearestSweep(const QueryFilter& filter, const btVector3& motion, bool skipStartOverlaps)
      : filter_(filter),
        direction_(motion.fuzzyZero() ? motion : motion.normalized()),
        skipStart_(skipStartOverlaps) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.AcceptsObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btVector3 normal =
        normalInWorldSpace
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // A refused contact returns the closest fraction unchanged, so it cannot hide one farther on.
    // Sliding along a wall gives a dot near 0 and is passed over; a head-on hit gives -1 and
    // counts.
    if ((skipStart_ && result.m_hitFraction <= kStartFraction) || normal.dot(direction_) > kOpposing) {
      return m_closestHitFraction;
    }
    // A compound marks its child by a negative part and puts the child's index in the triangle
    // slot.
    const int child = result.m_localShapeInfo && result.m_localShapeInfo->m_shapePart < 0
                          ? result.m_localShapeInfo->m_triangleIndex
                          : -1;
    Collider* collider = PhysicsBindings::ColliderOf(*result.m_hitCollisionObject, child);
    if (!collider || !filter_.AcceptsCollider(*collider)) {
      return m_closestHitFraction;
    }
    m_closestHitFraction = result.m_hitFraction;
    hit.hit = true;
    hit.fraction = result.m_hitFraction;
    hit.point = bullet::FromBullet(result.m_hitPointLocal);  // Bullet reports it in world space
    hit.normal = bullet::FromBullet(normal.normalized());
    hit.collider = collider;
    return result.m_hitFraction;
  }

  SweepHit hit;

 private:
  const QueryFilter& filter_;
  btVector3 direction_;
  bool skipStart_;
};

}  // namespace

SweepHit SweepNearest(const btCollisionWorld& world, const btConvexShape& shape, const btTransform& from,
                      const btTransform& to, const QueryFilter& filter, bool skipStartOverlaps) {
  NearestSweep callback(filter, to.getOrigin() - from.getOrigin(), skipStartOverlaps);
  world.convexSweepTest(&shape, from, to, callback);
  return callback.hit;
}

}  // namespace engine
