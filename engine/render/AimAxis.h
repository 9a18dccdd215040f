#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"

namespace engine {

class AxisInput;

// How an aim axis turns its input into motion.
enum class AimSpeedMode {
  MaxSpeed,      // input -1..1 is a fraction of maxSpeed, in degrees per second
  PerInputUnit,  // each unit of input (a look delta) turns maxSpeed degrees, whatever the frame time
};

template <>
struct EnumNames<AimSpeedMode> {
  static constexpr std::array<std::pair<AimSpeedMode, const char*>, 2> kValues{
      {{AimSpeedMode::MaxSpeed, "MaxSpeed"}, {AimSpeedMode::PerInputUnit, "PerInputUnit"}}};
};

// One aim axis of the pan/tilt aim: an angle driven by a named input axis, with a speed limit,
// acceleration and deceleration, and a range that either wraps (pan) or clamps (tilt).
struct AimAxis {
  float value = 0;  // degrees
  AimSpeedMode speedMode = AimSpeedMode::MaxSpeed;
  float maxSpeed = 300;    // degrees per second at full input (or per unit of input), >= 0
  float accelTime = 0.1f;  // seconds from rest to full speed, >= 0 (0 = at once)
  float decelTime = 0.1f;  // seconds from full speed to rest, >= 0 (0 = at once)
  std::string inputAxis;   // read from the world's AxisInput each update; empty = use inputValue
  float inputValue = 0;    // the last input read, or the one set by code
  bool invert = false;
  float minValue = -180;  // degrees
  float maxValue = 180;   // degrees, > minValue
  bool wrap = true;       // wrap around the range (pan) instead of clamping (tilt)

  static void Reflect(TypeBuilder<AimAxis>& type);

  // Reads the input axis (when named) from `input` and advances the value by `dt` seconds. A frame
  // without time (a paused game) moves nothing.
  void Advance(const AxisInput& input, float dt);
  // Advances the value with `input` as the axis input.
  void Apply(float input, float dt);
  // Brings value back into the range: wrapped or clamped. Code that writes value directly (weapon
  // recoil) is corrected on the next update.
  void Constrain();

  [[nodiscard]] float speed() const { return speed_; }  // degrees per second, current

 private:
  float speed_ = 0;
};

}  // namespace engine
