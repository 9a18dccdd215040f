#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

// Analytic two-bone inverse kinematics for a limb (upper arm, lower arm, hand; or upper leg,
// lower leg, foot): bends the middle joint to the distance the target needs, keeping the limb's
// current bend plane, then swings the upper bone so that the end lands on the target. A target
// out of reach leaves the limb stretched toward it. `end` must be below `middle`, and `middle`
// below `upper`, in the hierarchy. `bendHint` is the world direction a straight limb bends toward
// (elbows back, knees forward); it only matters when the limb has no bend to keep.
void SolveTwoBone(Transform& upper, Transform& middle, Transform& end, const Vector3& target,
                  const Vector3& bendHint);

}  // namespace engine
