/*
 * Moves a body by pure translation toward a target, stopping at obstacles and spending what is
 * left of the motion along their surfaces. Each round asks for the nearest stop over the body's
 * convex shapes, advances to just short of it and projects the rest onto the contact plane.
 */
#include "engine/physics/BodySweep.h"

#include <algorithm>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/ConvexSweep.h"
#include "engine/physics/PhysicsBindings.h"

namespace engine {
namespace {

constexpr int kIterations = 3;
constexpr float kGap = 1e-3f;  // metres kept from what the body stops at

// The nearest stop over all solid shapes of the body placed with its object at `objectPose`.
SweepHit NearestStop(const btCollisionWorld& world, const BodyBinding& binding, const btTransform& objectPose,
                     const btVector3& motion, const QueryFilter& filter) {
  // Compound children are stored relative to centerOfMass, so this offset must be applied before
  // their own transforms.
  const btTransform shapePose = objectPose * binding.centerOfMass;
  const int shapes = binding.compound ? binding.compound->getNumChildShapes() : 1;
  SweepHit nearest;
  for (int i = 0; i < shapes; ++i) {
    const btTransform from =
        binding.compound ? shapePose * binding.compound->getChildTransform(i) : shapePose;
    const auto& shape = *static_cast<const btConvexShape*>(
        binding.compound ? binding.compound->getChildShape(i) : binding.shape);
    btTransform to = from;
    to.setOrigin(from.getOrigin() + motion);
    const SweepHit hit = SweepNearest(world, shape, from, to, filter, /*skipStartOverlaps*/ false);
    if (hit.hit && hit.fraction < nearest.fraction) {
      nearest = hit;
    }
  }
  return nearest;
}

}  // namespace

btVector3 SweepBody(const btCollisionWorld& world, const BodyBinding& binding, const btTransform& start,
                    const btVector3& target, const QueryFilter& filter) {
  btVector3 position = start.getOrigin();
  btVector3 motion = target - position;
  if (binding.children.empty()) {
    return target;
  }
  // Whatever motion remains after the third stop is dropped, so the body may end short of the
  // target.
  for (int iteration = 0; iteration < kIterations && !motion.fuzzyZero(); ++iteration) {
    const SweepHit stop =
        NearestStop(world, binding, btTransform(start.getRotation(), position), motion, filter);
    if (!stop.hit) {
      return position + motion;
    }
    const float length = motion.length();
    // For a 2 m motion stopped at fraction 0.5, travel is 0.999 m and 1.001 m remains to slide.
    // The clamp prevents a backward move when the stop is nearer than the gap.
    const float travel = std::max(0.0f, stop.fraction * length - kGap);
    position += motion * (travel / length);
    const btVector3 remaining = motion * (1.0f - travel / length);
    const btVector3 normal = bullet::ToBullet(stop.normal);
    motion = remaining - normal * remaining.dot(normal);
  }
  return position;
}

}  // namespace engine
