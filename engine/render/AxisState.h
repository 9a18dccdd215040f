#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/content/TypeRegistry.h"

namespace engine {

// How an aim axis turns its input into motion.
enum class AxisSpeedMode {
  MaxSpeed,        // input -1..1 is a fraction of m_MaxSpeed, in degrees per second
  InputValueGain,  // each unit of input (a look delta) turns m_MaxSpeed degrees, whatever the frame time
};

template <>
struct EnumNames<AxisSpeedMode> {
  static constexpr std::array<std::pair<AxisSpeedMode, const char*>, 2> kValues{
      {{AxisSpeedMode::MaxSpeed, "MaxSpeed"}, {AxisSpeedMode::InputValueGain, "InputValueGain"}}};
};

// One aim axis of the pan/tilt aim: an angle driven by a named input axis, with a speed limit,
// acceleration and deceleration, and a range that either wraps (pan) or clamps (tilt).
struct AxisState {
  float Value = 0;  // degrees
  AxisSpeedMode m_SpeedMode = AxisSpeedMode::MaxSpeed;
  float m_MaxSpeed = 300;       // degrees per second at full input (or per unit of input), >= 0
  float m_AccelTime = 0.1f;     // seconds from rest to full speed, >= 0 (0 = at once)
  float m_DecelTime = 0.1f;     // seconds from full speed to rest, >= 0 (0 = at once)
  std::string m_InputAxisName;  // read through AxisInput each update; empty = use m_InputAxisValue
  float m_InputAxisValue = 0;   // the last input read, or the one set by code
  bool m_InvertInput = false;
  float m_MinValue = -180;  // degrees
  float m_MaxValue = 180;   // degrees, > m_MinValue
  bool m_Wrap = true;       // wrap around the range (pan) instead of clamping (tilt)

  static void Reflect(TypeBuilder<AxisState>& type);

  // Reads the input axis (when named) and advances the value by `dt` seconds. A frame without
  // time (a paused game) moves nothing.
  void Update(float dt);
  // Advances the value with `input` as the axis input.
  void Apply(float input, float dt);
  // Brings Value back into the range: wrapped or clamped. Code that writes Value directly (weapon
  // recoil) is corrected on the next update.
  void Constrain();

  [[nodiscard]] float speed() const { return speed_; }  // degrees per second, current

 private:
  float speed_ = 0;
};

}  // namespace engine
