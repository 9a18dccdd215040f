#pragma once

// The nearest hit of a convex shape swept through the world. Internal to engine/physics.

#include "engine/core/Math.h"
#include "engine/physics/QueryFilter.h"

class btCollisionWorld;
class btConvexShape;
class btTransform;

namespace engine {

class Collider;

struct SweepHit {
  bool hit = false;
  float fraction = 1;  // of the way from `from` to `to`
  Vector3 point{0};    // world contact point
  Vector3 normal{0};   // world surface normal, against the motion
  Collider* collider = nullptr;
};

// Only hits whose normal opposes the motion count. With `skipStartOverlaps`, what the shape
// overlaps where it starts is not reported (as for sphere casts); without, touching at the start
// is a hit at fraction 0 (as a mover needs).
SweepHit SweepNearest(const btCollisionWorld& world, const btConvexShape& shape, const btTransform& from,
                      const btTransform& to, const QueryFilter& filter, bool skipStartOverlaps);

}  // namespace engine
