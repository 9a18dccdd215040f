/*
 * Answers ray, sphere cast and overlap queries against the Bullet world and passes settings on to
 * the physics world. A query checks its input, calls Refresh, builds a filter and only then lets
 * Bullet feed a callback whose findings become the result. Single-hit casts narrow the search with
 * each accepted hit, while the collecting ones keep every accepted contact and reduce them to one
 * entry per collider afterwards. The variants that fill a caller's buffer run the vector version
 * and copy what fits.
 */
#include "engine/physics/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConvexSweep.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

using bullet::FromBullet;
using bullet::ToBullet;

// A share of the whole cast, not a distance: on a 100 m cast it covers the first 0.1 mm.
constexpr float kStartFraction = 1e-6f;  // sweep hits this early are overlaps at the start
// Smaller radii, 0 included, are raised to this, so Bullet gets a sphere with some size.
constexpr float kMinCastRadius = 1e-4f;  // metres

// A query's line: unit direction and a finite length; false when there is nothing to cast.
struct Line {
  Vector3 origin{0};
  Vector3 direction{0};
  float length = 0;
};

// The direction's own length does not scale the reach: (0, 0, 5) with maxDistance 10 gives the
// unit direction (0, 0, 1) and length 10. On false, `line` is left as it was.
bool MakeLine(const Vector3& origin, const Vector3& direction, float maxDistance, Line& line) {
  const float directionLength = glm::length(direction);
  // The comparisons are negated so that NaN fails them as well. An infinite maxDistance passes,
  // since it is capped below.
  if (!(directionLength > 0) || !std::isfinite(directionLength) || !(maxDistance > 0) ||
      !std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) {
    return false;
  }
  line.origin = origin;
  line.direction = direction / directionLength;
  // The end point handed to Bullet is origin plus direction times this length, so an infinite
  // reach has to be cut here.
  line.length = std::min(maxDistance, Physics::kMaxDistance);
  return true;
}

QueryFilter MakeFilter(const PhysicsWorld& physics, LayerMask mask, TriggerQuery triggers) {
  QueryFilter filter;
  filter.layers = mask.bits;
  // The caller's explicit choice wins; the project setting counts only when the query asks for it.
  filter.hitTriggers = triggers == TriggerQuery::Include ||
                       (triggers == TriggerQuery::ProjectSetting && physics.settings().queriesHitTriggers);
  return filter;
}

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
  // Bullet marks a compound's child by a negative part and the child's index.
  return info && info->m_shapePart < 0 ? info->m_triangleIndex : -1;
}

// The counterpart of ChildIndex: for one hit at most one of the two gives an index, so a
// compound's child is not taken for a triangle.
int TriangleIndex(const btCollisionWorld::LocalShapeInfo* info) {
  return info && info->m_shapePart >= 0 ? info->m_triangleIndex : -1;
}

// A hit as the collectors record it, with its distance still a fraction of the line; ToHit turns
// it into metres.
struct Found {
  float fraction = 1;
  Vector3 point{0};
  Vector3 normal{0};
  Collider* collider = nullptr;
  int triangle = -1;
};

template <class T>
QueryCount CopyInto(const std::vector<T>& found, std::span<T> buffer) {
  // With 12 found and room for 8, the result is a count of 8 and true for results left out. An
  // empty buffer gives 0, and true if there was anything to copy.
  const std::size_t count = std::min(found.size(), buffer.size());
  std::copy_n(found.begin(), count, buffer.begin());
  return {static_cast<int>(count), found.size() > buffer.size()};
}

RayHit ToHit(const Found& found, float length) {
  RayHit hit;
  hit.point = found.point;
  hit.normal = found.normal;
  // For a sphere cast this is how far the centre travels, not the distance to the contact point. A
  // fraction of 0.25 on a 40 m line gives 10.
  hit.distance = found.fraction * length;
  hit.collider = Ref<Collider>(found.collider);
  // The collider is dereferenced here, so a Found without one must not get this far; the
  // collectors drop such hits.
  hit.rigidbody = Ref<Rigidbody>(PhysicsBindings::Of(*found.collider).body);
  hit.triangleIndex = found.triangle;
  return hit;
}

// Nearest hit per collider, nearest first (ties in creation order).
std::vector<RayHit> NearestPerCollider(std::vector<Found> found, float length) {
  // Sorting by id and then fraction puts each collider's nearest hit first in its run. Hits A 0.5,
  // B 0.3, A 0.2 become A 0.2, A 0.5, B 0.3, then A 0.2, B 0.3 once repeats are dropped.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.collider->InstanceId() != b.collider->InstanceId()
               ? a.collider->InstanceId() < b.collider->InstanceId()
               : a.fraction < b.fraction;
  });
  // unique compares neighbours only and keeps the first, so it relies on the order made above.
  found.erase(std::unique(found.begin(), found.end(),
                          [](const Found& a, const Found& b) { return a.collider == b.collider; }),
              found.end());
  // The sort has to be stable: hits at equal fractions then stay in id order.
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.fraction < b.fraction; });
  std::vector<RayHit> hits;
  hits.reserve(found.size());
  for (const Found& entry : found) {
    hits.push_back(ToHit(entry, length));
  }
  return hits;
}

// Works in two modes. For the nearest hit, each accepted one lowers m_closestHitFraction, Bullet
// then offers only nearer ones, and the last stored is the nearest. For all hits the fraction
// stays at 1, so nothing along the line is cut off.
class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const QueryFilter& filter, const Line& line, bool all)
      : filter_(filter), line_(line), all_(all) {
    // Triangles seen from behind are passed over, which gives mesh colliders their one-sided
    // behaviour for rays.
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  }

  // The coarse check, made once for the whole object. A body can hold several colliders, so
  // addSingleResult asks the filter again for the one that was hit.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.AcceptsObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    Collider* collider =
        PhysicsBindings::ColliderOf(*result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
    // Handing back the unchanged fraction lets the ray go on through a refused collider to what
    // lies behind it.
    if (!collider || !filter_.AcceptsCollider(*collider)) {
      return m_closestHitFraction;
    }
    // A normal is a direction, so only the object's rotation is applied, not its position.
    const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                : result.m_collisionObject->getWorldTransform().getBasis() *
                                                      result.m_hitNormalLocal;
    // Bullet's ray result carries no point, so it is rebuilt along the line: from the origin along
    // x, fraction 0.25 of 40 m gives (10, 0, 0).
    Found entry{result.m_hitFraction, line_.origin + line_.direction * (result.m_hitFraction * line_.length),
                FromBullet(normal.normalized()), collider, TriangleIndex(result.m_localShapeInfo)};
    // hasHit() looks at this base class pointer; without it Raycast would report a miss.
    m_collisionObject = result.m_collisionObject;
    if (all_) {
      found.push_back(entry);
      return m_closestHitFraction;
    }
    nearest = entry;
    m_closestHitFraction = result.m_hitFraction;
    return m_closestHitFraction;
  }

  Found nearest;             // the nearest hit, when not collecting all (hasHit() says if any)
  std::vector<Found> found;  // every hit, when collecting all

 private:
  // The filter and line are held by reference, so both must outlive the collector.
  const QueryFilter& filter_;
  const Line& line_;
  bool all_;
};

// Gathers every accepted contact of a sweep. The closest fraction is never lowered, so Bullet
// keeps reporting farther ones, and unlike NearestSweep there is no test of the normal against the
// motion.
class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
 public:
  explicit SweepCollector(const QueryFilter& filter) : filter_(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.AcceptsObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    Collider* collider =
        PhysicsBindings::ColliderOf(*result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
    if (result.m_hitFraction <= kStartFraction || !collider || !filter_.AcceptsCollider(*collider)) {
      return m_closestHitFraction;
    }
    const btVector3 normal =
        normalInWorldSpace
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Bullet gives the hit point of a convex sweep in world space despite its name, so only the
    // normal needs turning.
    found.push_back({result.m_hitFraction, FromBullet(result.m_hitPointLocal),
                     FromBullet(normal.normalized()), collider, TriangleIndex(result.m_localShapeInfo)});
    return m_closestHitFraction;
  }

  std::vector<Found> found;

 private:
  const QueryFilter& filter_;
};

// Records the collider at each touching contact point, so one collider can be listed several
// times; SphereOverlap removes the repeats.
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const btCollisionObject& probe, const QueryFilter& filter)
      : probe_(probe), filter_(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.AcceptsObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapA, int, int indexA,
                           const btCollisionObjectWrapper* wrapB, int, int indexB) override {
    // Bullet can also report points where the shapes are close but still apart, with a positive
    // distance. Exactly 0 counts as touching.
    if (point.getDistance() > 0) {
      return 0;
    }
    // Bullet may pass the pair in either order, so the probe is told apart by identity and the
    // child index is taken from the other side.
    const bool probeIsA = wrapA->getCollisionObject() == &probe_;
    const btCollisionObject& other = *(probeIsA ? wrapB : wrapA)->getCollisionObject();
    Collider* collider = PhysicsBindings::ColliderOf(other, probeIsA ? indexB : indexA);
    if (collider && filter_.AcceptsCollider(*collider)) {
      found.push_back(collider);
    }
    return 0;
  }

  std::vector<Collider*> found;

 private:
  const btCollisionObject& probe_;
  const QueryFilter& filter_;
};

// When the mask's layers hold only a few colliders (a sight test after the player among a crowd),
// tests the Bullet objects behind them one by one instead of walking every bound the ball's
// bounds meet. Bullet reports a contact only where the bounds meet, so the contacts are the same;
// false when there are too many to be worth it.
bool TestFewOnLayers(PhysicsWorld& physics, btCollisionObject& probe, LayerMask mask,
                     btCollisionWorld::ContactResultCallback& collector) {
  // Counts distinct Bullet objects, not colliders: 40 colliders spread over 3 bodies still fit.
  constexpr std::size_t kFew = 16;
  std::array<btCollisionObject*, kFew> objects{};
  std::size_t count = 0;
  for (int layer = 0; layer < LayerNames::kCount; ++layer) {
    if (!mask.Contains(layer)) {
      continue;
    }
    for (Collider* collider : physics.CollidersOnLayer(layer)) {
      btCollisionObject* object = PhysicsBindings::BulletObjectOf(*collider);
      // Colliders of one body share its object, and testing that twice would only repeat its
      // contacts. A collider without a Bullet object has nothing to test.
      if (!object || std::find(objects.begin(), objects.begin() + count, object) != objects.begin() + count) {
        continue;
      }
      // No test has run yet, so the collector is still empty and the caller can fall back to the
      // full test without doubling results.
      if (count == kFew) {
        return false;
      }
      objects[count++] = object;
    }
  }
  btVector3 probeMin, probeMax;
  // The probe is never added to the world, so it has no broadphase bounds to read and they are
  // computed from its shape.
  probe.getCollisionShape()->getAabb(probe.getWorldTransform(), probeMin, probeMax);
  for (std::size_t i = 0; i < count; ++i) {
    btCollisionObject& object = *objects[i];
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    // contactPairTest goes straight to the shapes, so the filter and the bounds check that
    // contactTest would make are done by hand. An object without a proxy is not in the broadphase
    // and is skipped.
    if (proxy && collector.needsCollision(proxy) &&
        TestAabbAgainstAabb2(probeMin, probeMax, proxy->m_aabbMin, proxy->m_aabbMax)) {
      physics.dynamics().contactPairTest(&probe, &object, collector);
    }
  }
  return true;
}

}  // namespace

// The system is looked up once and kept as a plain pointer, so this object must not be used after
// that system is gone.
Physics::Physics(World& world) : physics_(&world.System<PhysicsWorld>()) {}

// `hit` is written only when the result is true; a miss or a line that MakeLine refuses leaves it
// alone.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RayHit& hit, float maxDistance,
                      LayerMask mask, TriggerQuery triggers) const {
  Line line;
  if (!MakeLine(origin, direction, maxDistance, line)) {
    return false;
  }
  physics_->Refresh();
  const QueryFilter filter = MakeFilter(*physics_, mask, triggers);
  RayCollector collector(filter, line, /*all*/ false);
  physics_->dynamics().rayTest(ToBullet(line.origin), ToBullet(line.origin + line.direction * line.length),
                               collector);
  if (!collector.hasHit()) {
    return false;
  }
  hit = ToHit(collector.nearest, line.length);
  return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                      TriggerQuery triggers) const {
  RayHit hit;
  return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RayHit& hit, LayerMask mask,
                       TriggerQuery triggers) const {
  // The same vector gives the direction and, by its length, the reach: (0, 0, 0) to (3, 4, 0)
  // casts 5 m. Equal points give a zero direction, which MakeLine refuses, so the answer is false.
  return Raycast(start, end - start, hit, glm::length(end - start), mask, triggers);
}

std::vector<RayHit> Physics::RaycastThrough(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, LayerMask mask, TriggerQuery triggers) const {
  Line line;
  if (!MakeLine(origin, direction, maxDistance, line)) {
    return {};
  }
  physics_->Refresh();
  const QueryFilter filter = MakeFilter(*physics_, mask, triggers);
  RayCollector collector(filter, line, /*all*/ true);
  physics_->dynamics().rayTest(ToBullet(line.origin), ToBullet(line.origin + line.direction * line.length),
                               collector);
  // A ray can cross several triangles of one mesh; only the nearest of them is kept for that
  // collider.
  return NearestPerCollider(std::move(collector.found), line.length);
}

QueryCount Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RayHit> hits,
                                    float maxDistance, LayerMask mask, TriggerQuery triggers) const {
  // The hits arrive sorted nearest first, so a buffer that is too short loses the farthest ones.
  return CopyInto(RaycastThrough(origin, direction, maxDistance, mask, triggers), hits);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RayHit& hit,
                         float maxDistance, LayerMask mask, TriggerQuery triggers) const {
  return SphereCastPast(origin, radius, direction, hit, maxDistance, nullptr, mask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RayHit& hit,
                         float maxDistance, const Collider& ignored, LayerMask mask,
                         TriggerQuery triggers) const {
  return SphereCastPast(origin, radius, direction, hit, maxDistance, &ignored, mask, triggers);
}

// Both public SphereCast overloads end here and differ only in the collider to ignore, null for
// none.
bool Physics::SphereCastPast(const Vector3& origin, float radius, const Vector3& direction, RayHit& hit,
                             float maxDistance, const Collider* ignored, LayerMask mask,
                             TriggerQuery triggers) const {
  Line line;
  if (!MakeLine(origin, direction, maxDistance, line)) {
    return false;
  }
  physics_->Refresh();
  QueryFilter filter = MakeFilter(*physics_, mask, triggers);
  filter.ignoredCollider = ignored;
  const btSphereShape sphere(std::max(radius, kMinCastRadius));
  const btTransform from(btQuaternion::getIdentity(), ToBullet(line.origin));
  const btTransform to(btQuaternion::getIdentity(), ToBullet(line.origin + line.direction * line.length));
  // Starting inside a collider does not end the cast: that contact is dropped and the sweep goes
  // on to the next one.
  const SweepHit found =
      SweepNearest(physics_->dynamics(), sphere, from, to, filter, /*skipStartOverlaps*/ true);
  if (!found.hit) {
    return false;
  }
  // SweepHit carries no triangle, hence the -1. A sphere of radius 0.5 cast 20 m at a wall 10 m
  // away stops at fraction 0.475, a distance of 9.5.
  hit = ToHit({found.fraction, found.point, found.normal, found.collider, -1}, line.length);
  return true;
}

std::vector<RayHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                           float maxDistance, LayerMask mask, TriggerQuery triggers) const {
  Line line;
  if (!MakeLine(origin, direction, maxDistance, line)) {
    return {};
  }
  physics_->Refresh();
  const QueryFilter filter = MakeFilter(*physics_, mask, triggers);
  const btSphereShape sphere(std::max(radius, kMinCastRadius));
  // Unlike the single cast, this collector keeps triangle indices, so hits on a mesh can name the
  // triangle.
  SweepCollector collector(filter);
  physics_->dynamics().convexSweepTest(
      &sphere, btTransform(btQuaternion::getIdentity(), ToBullet(line.origin)),
      btTransform(btQuaternion::getIdentity(), ToBullet(line.origin + line.direction * line.length)),
      collector);
  return NearestPerCollider(std::move(collector.found), line.length);
}

std::vector<Collider*> Physics::SphereOverlap(const Vector3& center, float radius, LayerMask mask,
                                              TriggerQuery triggers) const {
  // A radius of 0 is accepted and raised to the minimum below; a negative or non-finite one finds
  // nothing.
  if (!(radius >= 0) || !std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y) ||
      !std::isfinite(center.z)) {
    return {};
  }
  physics_->Refresh();
  const QueryFilter filter = MakeFilter(*physics_, mask, triggers);
  btSphereShape sphere(std::max(radius, kMinCastRadius));
  // A temporary object that only lends the sphere a place for the test. It points at the sphere,
  // which is declared first and so outlives it.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
  OverlapCollector collector(probe, filter);
  // The short way is tried first; it either does the whole job or returns false before adding
  // anything.
  if (!TestFewOnLayers(*physics_, probe, mask, collector)) {
    physics_->dynamics().contactTest(&probe, collector);
  }
  std::vector<Collider*> results = std::move(collector.found);
  // The id order makes the result independent of the order in which Bullet reports contacts, and
  // it puts repeats side by side for unique.
  std::sort(results.begin(), results.end(),
            [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
  results.erase(std::unique(results.begin(), results.end()), results.end());
  return results;
}

QueryCount Physics::SphereOverlapNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                          LayerMask mask, TriggerQuery triggers) const {
  // The list is in id order, not by distance, so a short buffer keeps the lowest ids rather than
  // the nearest colliders.
  return CopyInto(SphereOverlap(center, radius, mask, triggers), results);
}

bool Physics::SphereOccupied(const Vector3& center, float radius, LayerMask mask,
                             TriggerQuery triggers) const {
  // Builds and sorts the full list before looking at it, so it costs as much as SphereOverlap.
  return !SphereOverlap(center, radius, mask, triggers).empty();
}

Vector3 Physics::gravity() const {
  return physics_->settings().gravity;
}

void Physics::SetGravity(const Vector3& gravity) {
  physics_->SetGravity(gravity);
}

bool Physics::queriesHitTriggers() const {
  return physics_->settings().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
  physics_->SetQueriesHitTriggers(hit);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The sense is flipped: the physics world is told which layers collide, while callers here say
  // which to ignore. GetIgnoreLayerCollision flips it back.
  physics_->SetLayersCollide(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) const {
  return !physics_->settings().matrix.Collides(a, b);
}

void Physics::SyncTransforms() {
  physics_->SyncTransforms();
}

}  // namespace engine
