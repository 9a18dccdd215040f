/*
 * Turns one input value per update into a bounded angle. Advance chooses the input and hands it to
 * Apply, which makes a speed or a direct step of it, adds that to value and ends in Constrain on
 * either path. speed_ carries over between updates, so a ramp goes on where the last one left it.
 */
#include "engine/render/AimAxis.h"

#include <algorithm>
#include <cmath>
#include "engine/content/TypeRegistry.h"

#include "engine/core/AxisInput.h"
#include "engine/core/Math.h"

namespace engine {

void AimAxis::Reflect(TypeBuilder<AimAxis>& type) {
  type.Name("AimAxis")
      .Field("value", &AimAxis::value)
      .Field("speedMode", &AimAxis::speedMode)
      .Field("maxSpeed", &AimAxis::maxSpeed)
      .Field("accelTime", &AimAxis::accelTime)
      .Field("decelTime", &AimAxis::decelTime)
      .Field("inputAxis", &AimAxis::inputAxis)
      .Field("inputValue", &AimAxis::inputValue)
      .Field("invert", &AimAxis::invert)
      .Field("minValue", &AimAxis::minValue)
      .Field("maxValue", &AimAxis::maxValue)
      .Field("wrap", &AimAxis::wrap);
}

void AimAxis::Advance(const AxisInput& input, float dt) {
  if (!inputAxis.empty()) {
    inputValue = input.Get(inputAxis);
  }
  Apply(inputValue, dt);
}

void AimAxis::Apply(float input, float dt) {
  // A dt of zero would divide by zero in the PerInputUnit branch. The range is still enforced,
  // since other code may have written value.
  if (dt <= 0 || !std::isfinite(input)) {
    Constrain();
    return;
  }
  const float signedInput = invert ? -input : input;
  const float topSpeed = std::max(maxSpeed, 0.0f);
  if (speedMode == AimSpeedMode::PerInputUnit) {
    speed_ = signedInput * topSpeed / dt;
    value += signedInput * topSpeed;
  } else {
    const float targetSpeed = std::clamp(signedInput, -1.0f, 1.0f) * topSpeed;
    // A reversal counts as slowing down: at speed 100 with target -300 the product is negative, so
    // decelTime applies until the speed is no longer positive.
    const bool speedingUp = std::abs(targetSpeed) > std::abs(speed_) && targetSpeed * speed_ >= 0;
    const float rampTime = speedingUp ? accelTime : decelTime;
    if (rampTime <= 0 || topSpeed == 0) {
      speed_ = targetSpeed;
    } else {
      speed_ = math::MoveTowards(speed_, targetSpeed, topSpeed / rampTime * dt);
    }
    value += speed_ * dt;
  }
  Constrain();
}

void AimAxis::Constrain() {
  const float low = std::min(minValue, maxValue);
  const float high = std::max(minValue, maxValue);
  if (!std::isfinite(value)) {
    value = std::clamp(0.0f, low, high);
    speed_ = 0;
    return;
  }
  if (wrap && high > low) {
    // In -180..180 a value of 190 becomes -180 + Repeat(370, 360) = -170.
    value = low + math::Repeat(value - low, high - low);
    return;
  }
  const float clamped = std::clamp(value, low, high);
  if (clamped != value) {
    // Pressing against a limit must not build up speed that would hold the axis there later.
    speed_ = 0;
    value = clamped;
  }
}

}  // namespace engine
