#pragma once

// Where a simulated body's MovePosition takes it: swept there with all its solid shapes, stopping
// at what is in the way and sliding along it. Internal to engine/physics.

#include <LinearMath/btTransform.h>

class btCollisionWorld;

namespace engine {

struct BodyBinding;
struct QueryFilter;

// The object origin the body reaches going from `start` (its object's pose) toward `target`.
btVector3 SweepBody(const btCollisionWorld& world, const BodyBinding& binding, const btTransform& start,
                    const btVector3& target, const QueryFilter& filter);

}  // namespace engine
