#pragma once

#include "engine/input/InputBindings.h"

namespace engine {

// The arithmetic of named axes, as pure functions of a binding and this frame's device values.
namespace axis_filter {

// A keys axis one frame on: toward `target` (-1, 0 or 1) at `sensitivity` units per second, back
// toward 0 at `gravity` when the target is 0, from 0 at once when `snap` is set and the target
// points against the current value. `dt` in seconds, >= 0.
[[nodiscard]] float StepKeys(float current, float target, const AxisBinding& binding, float dt);

// Magnitudes below `dead` read 0. With `rescale`, values above it are stretched so that the full
// range still reaches 1 (for sticks, so that the dead zone leaves no jump).
[[nodiscard]] float ApplyDeadZone(float value, float dead, bool rescale);

}  // namespace axis_filter
}  // namespace engine
