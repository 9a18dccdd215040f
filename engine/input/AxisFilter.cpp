/*
 * Turns raw axis readings into usable values without keeping any state: the caller passes the last
 * value back in as `current`.
 */
#include "engine/input/AxisFilter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine::axis_filter {

float StepKeys(float current, float target, const AxisBinding& binding, float dt) {
  if (target == 0) {
    return math::MoveTowards(current, 0.0f, binding.gravity * dt);
  }
  if (binding.snap && current * target < 0) {
    current = 0;
  }
  return math::MoveTowards(current, target, binding.sensitivity * dt);
}

float ApplyDeadZone(float value, float dead, bool rescale) {
  const float magnitude = std::abs(value);
  if (magnitude < dead || magnitude == 0) {
    return 0;
  }
  if (!rescale || dead <= 0) {
    return value;
  }
  // With `dead` 0.2, a magnitude of 0.6 becomes 0.4 / 0.8 = 0.5; the sign is put back afterwards.
  const float stretched = std::min((magnitude - dead) / (1.0f - dead), 1.0f);
  return std::copysign(stretched, value);
}

}  // namespace engine::axis_filter
