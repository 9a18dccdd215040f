/*
 * Moves an upright capsule through the collision world by sweeping it and bending its motion along
 * what it hits. Move first pushes the capsule out of overlaps, then Try runs an upward, a sideways
 * and a downward pass as needed, each through Slide. A stepping attempt that finds no support is
 * thrown away and repeated from the same start without the step. The mover keeps no state between
 * calls: position and contact flags travel through Attempt and the reference parameters.
 */
#include "engine/physics/CapsuleMover.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsBindings.h"

namespace engine {
namespace {

using bullet::FromBullet;
using bullet::ToBullet;

// Motion still left after the last iteration is dropped, which bounds the work in corners where
// each slide meets another surface.
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
constexpr float kPenetrationSlop = 1e-4f;  // metres of overlap left alone
constexpr float kTinyMove = 1e-6f;         // metres
constexpr Vector3 kUp{0, 1, 0};

btTransform Upright(const Vector3& center) {
  return btTransform(btQuaternion::getIdentity(), ToBullet(center));
}

// The deepest overlap of the capsule with what blocks it, as the push that ends it.
class DeepestOverlap final : public btCollisionWorld::ContactResultCallback {
 public:
  DeepestOverlap(const btCollisionObject& self, const QueryFilter& filter) : self_(self), filter_(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Rejects whole objects early; addSingleResult still has to check the single collider that was
    // touched.
    return filter_.AcceptsObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapA, int, int indexA,
                           const btCollisionObjectWrapper* wrapB, int, int indexB) override {
    const bool selfIsA = wrapA->getCollisionObject() == &self_;
    const btCollisionObjectWrapper* other = selfIsA ? wrapB : wrapA;
    // The index must come from the same side as the object, since one body can hold several
    // colliders.
    const Collider* collider =
        PhysicsBindings::ColliderOf(*other->getCollisionObject(), selfIsA ? indexB : indexA);
    // Bullet reports overlap as a negative distance: -0.03 becomes a depth of 0.03, while a gap
    // becomes negative and is ignored.
    const float depth = -point.getDistance();
    if (!collider || !filter_.AcceptsCollider(*collider) || depth <= deepest) {
      return 0;
    }
    // The depth and the push change together, so the push always belongs to the deepest contact
    // accepted so far.
    deepest = depth;
    // The normal points from B toward A.
    push = (selfIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB) * depth;
    return 0;
  }

  // Starting at the slop rather than 0 means that shallower overlaps never produce a push.
  float deepest = kPenetrationSlop;
  btVector3 push{0, 0, 0};

 private:
  const btCollisionObject& self_;
  const QueryFilter& filter_;
};

class NearestRay final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  NearestRay(const btVector3& from, const btVector3& to, const QueryFilter& filter)
      : ClosestRayResultCallback(from, to), filter_(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.AcceptsObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // For a compound shape Bullet reports a negative shape part and puts the child's index in the
    // triangle index; for a mesh that field is a real triangle, so -1 is passed instead.
    const int child = result.m_localShapeInfo && result.m_localShapeInfo->m_shapePart < 0
                          ? result.m_localShapeInfo->m_triangleIndex
                          : -1;
    const Collider* collider = PhysicsBindings::ColliderOf(*result.m_collisionObject, child);
    if (!collider || !filter_.AcceptsCollider(*collider)) {
      // Returning the current closest fraction leaves the ray's length as it was, so a rejected
      // collider cannot hide an accepted one behind it.
      return m_closestHitFraction;
    }
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

 private:
  const QueryFilter& filter_;
};

}  // namespace

// The small amount taken off the cosine lets a slope exactly at the limit pass despite rounding:
// 45 degrees gives about 0.7071 - 0.0001 = 0.7070.
CapsuleMover::CapsuleMover(btCollisionWorld& world, btConvexShape& capsule, const QueryFilter& filter,
                           const Settings& settings)
    : world_(world),
      capsule_(capsule),
      filter_(filter),
      settings_(settings),
      walkableCosine_(std::cos(glm::radians(std::clamp(settings.maxSlope, 0.0f, 90.0f))) - 1e-4f) {}

CapsuleMover::Result CapsuleMover::Move(const Vector3& center, const Vector3& motion,
                                        bool wasGrounded) const {
  const Vector3 start = Depenetrate(center);
  const Vector3 horizontal(motion.x, 0, motion.z);
  // Steps need ground from the previous move, some horizontal motion and no upward motion, so a
  // jump never gets the step lift.
  const bool stepping =
      wasGrounded && settings_.stepHeight > 0 && motion.y <= 0 && glm::length2(horizontal) > 0;
  Attempt attempt = Try(start, motion, stepping);
  // Overwriting the attempt also drops the flags gathered on the failed step.
  if (attempt.stepFailed) {
    attempt = Try(start, motion, false);
  }
  return {attempt.center, attempt.flags};
}

// Each round applies only the deepest push and then tests again from the new place, because one
// push can end several overlaps or cause another. Overlap left after the last round stays.
Vector3 CapsuleMover::Depenetrate(Vector3 center) const {
  btCollisionObject probe;
  probe.setCollisionShape(&capsule_);
  for (int iteration = 0; iteration < kDepenetrationIterations; ++iteration) {
    probe.setWorldTransform(Upright(center));
    DeepestOverlap overlap(probe, filter_);
    world_.contactTest(&probe, overlap);
    if (overlap.push.fuzzyZero()) {
      break;
    }
    center += FromBullet(overlap.push);
  }
  return center;
}

CapsuleMover::Attempt CapsuleMover::Try(Vector3 center, const Vector3& motion, bool stepping) const {
  Attempt attempt;
  float lifted = 0;
  if (stepping) {
    // Rise by the step height (as far as the ceiling allows), go forward, then come down again.
    const float reach = settings_.stepHeight + settings_.skin;
    const SweepHit ceiling = Sweep(center, kUp * reach);
    // With a step of 0.3 and a skin of 0.02 the sweep covers 0.32; a ceiling at fraction 0.5
    // allows 0.16 - 0.02 = 0.14 of lift.
    lifted = ceiling.hit ? std::clamp(ceiling.fraction * reach - settings_.skin, 0.0f, settings_.stepHeight)
                         : settings_.stepHeight;
    center += kUp * lifted;
  }
  if (motion.y > 0) {
    Slide(center, kUp * motion.y, Pass::Up, attempt.flags);
  }
  Slide(center, Vector3(motion.x, 0, motion.z), Pass::Side, attempt.flags);
  // The lift is undone on top of the requested fall: lifted 0.3 with motion.y -0.1 goes down by up
  // to 0.4. With neither, there is no downward pass and so no ground contact from it.
  const float down = lifted + std::max(0.0f, -motion.y);
  if (down > 0) {
    const bool supported = Slide(center, -kUp * down, Pass::Down, attempt.flags);
    // Stepping up must end on something to stand on; otherwise it would climb steep slopes.
    attempt.stepFailed = stepping && !supported;
  }
  attempt.center = center;
  return attempt;
}

bool CapsuleMover::Slide(Vector3& center, Vector3 motion, Pass pass, ControllerContacts& flags) const {
  const Vector3 intended = motion;
  for (int iteration = 0; iteration < kSlideIterations; ++iteration) {
    const float length = glm::length(motion);
    // Also guards the division below against a zero length.
    if (length < kTinyMove) {
      break;
    }
    const Vector3 direction = motion / length;
    // Looks a skin further than it goes, so that it stops a skin short of what it meets.
    const SweepHit hit = Sweep(center, direction * (length + settings_.skin));
    if (!hit.hit) {
      center += motion;
      break;
    }
    const float reach = hit.fraction * (length + settings_.skin);
    // Takes the skin back off: length 1, skin 0.02 and fraction 0.5 give a reach of 0.51 and a
    // travel of 0.49. The lower clamp keeps a hit closer than the skin from moving the capsule
    // backwards.
    const float travel = std::clamp(reach - settings_.skin, 0.0f, length);
    center += direction * travel;
    flags = flags | Classify(hit.point, center);
    // Stopping here keeps a capsule pressed down by gravity from creeping down a slope it can
    // stand on.
    if (pass == Pass::Down && IsSupport(hit, center)) {
      return true;
    }
    Vector3 normal = hit.normal;
    if (pass == Pass::Side && !Walkable(normal)) {
      // Too steep to walk up: a wall, which turns the move aside but never lifts it.
      const Vector3 flat(normal.x, 0, normal.z);
      // A normal that points almost straight down or up has no usable horizontal direction and is
      // kept as it is.
      if (glm::length2(flat) > 1e-8f) {
        normal = glm::normalize(flat);
      }
    }
    motion = direction * (length - travel);
    // Removes the part that goes into the surface: (1, 0, 0) left against normal (-0.6, 0, 0.8)
    // becomes (0.64, 0, 0.48).
    motion -= normal * glm::dot(motion, normal);
    // A sideways pass may gain height on a walkable slope but never lose it; going down is left to
    // the downward pass.
    if (pass == Pass::Side) {
      motion.y = std::max(motion.y, 0.0f);
    }
    if (glm::dot(motion, intended) <= 0) {
      break;  // sliding would turn back
    }
  }
  return false;
}

SweepHit CapsuleMover::Sweep(const Vector3& center, const Vector3& motion) const {
  return SweepNearest(world_, capsule_, Upright(center), Upright(center + motion), filter_,
                      /*skipStartOverlaps*/ false);
}

bool CapsuleMover::Walkable(const Vector3& normal) const {
  // The dot product is 1 on flat ground and 0 on a vertical wall. At a maxSlope of 90 the limit is
  // just below 0, so even a wall passes.
  return glm::dot(normal, kUp) >= walkableCosine_;
}

bool CapsuleMover::IsSupport(const SweepHit& hit, const Vector3& center) const {
  if (Walkable(hit.normal)) {
    return true;
  }
  // Probe just beyond the contact, away from the capsule's axis and a little above it: over the
  // top of a step that is flat ground close below; on a steep slope the probe starts inside the
  // slope (or behind it) and finds nothing near.
  Vector3 outward(hit.point.x - center.x, 0, hit.point.z - center.z);
  // A contact straight below the axis has no outward direction to probe in.
  if (glm::length2(outward) < 1e-10f) {
    return false;
  }
  outward = glm::normalize(outward);
  const float reach = std::max(0.02f, settings_.skin);
  // The rise exceeds what the steepest walkable slope gains over the reach: 0.02 at 45 degrees
  // gives 0.021. The clamp keeps the tangent well away from its infinity at 90 degrees.
  const float rise = reach * std::tan(glm::radians(std::clamp(settings_.maxSlope, 1.0f, 80.0f))) + 1e-3f;
  const Vector3 from = hit.point + outward * reach + kUp * rise;
  const Vector3 to = from - kUp * (2.0f * rise);
  NearestRay ray(ToBullet(from), ToBullet(to), filter_);
  world_.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  return ray.hasHit() && Walkable(FromBullet(ray.m_hitNormalWorld));
}

ControllerContacts CapsuleMover::Classify(const Vector3& point, const Vector3& center) const {
  // Contacts beyond the straight part lie on a cap: with halfStraight 0.5, a point 0.6 below the
  // centre is Below, but one 0.3 below is Sides.
  const float height = point.y - center.y;
  if (height < -settings_.halfStraight) {
    return ControllerContacts::Below;
  }
  if (height > settings_.halfStraight) {
    return ControllerContacts::Above;
  }
  return ControllerContacts::Sides;
}

}  // namespace engine
