/*
 * Moves an angle by an input and keeps it in range. Update refreshes m_InputAxisValue only when an
 * axis is named, so a value set by code stays in force otherwise, and passes it to Apply. Apply
 * changes speed_ and Value, then Constrain has the last word.
 */
#include "engine/render/AxisState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AxisInput.h"
#include "engine/core/Math.h"

namespace engine {

void AxisState::Reflect(TypeBuilder<AxisState>& type) {
  type.Name("AxisState")
      .Field("Value", &AxisState::Value)
      .Field("m_SpeedMode", &AxisState::m_SpeedMode)
      .Field("m_MaxSpeed", &AxisState::m_MaxSpeed)
      .Field("m_AccelTime", &AxisState::m_AccelTime)
      .Field("m_DecelTime", &AxisState::m_DecelTime)
      .Field("m_InputAxisName", &AxisState::m_InputAxisName)
      .Field("m_InputAxisValue", &AxisState::m_InputAxisValue)
      .Field("m_InvertInput", &AxisState::m_InvertInput)
      .Field("m_MinValue", &AxisState::m_MinValue)
      .Field("m_MaxValue", &AxisState::m_MaxValue)
      .Field("m_Wrap", &AxisState::m_Wrap);
}

void AxisState::Update(float dt) {
  if (!m_InputAxisName.empty()) {
    m_InputAxisValue = AxisInput::Get(m_InputAxisName);
  }
  Apply(m_InputAxisValue, dt);
}

void AxisState::Apply(float input, float dt) {
  if (dt <= 0 || !std::isfinite(input)) {
    Constrain();
    return;
  }
  const float signedInput = m_InvertInput ? -input : input;
  const float maxSpeed = std::max(m_MaxSpeed, 0.0f);
  if (m_SpeedMode == AxisSpeedMode::InputValueGain) {
    // With m_MaxSpeed 3, input 2 and dt 0.02, Value turns 6 degrees and speed_ reports 300. The
    // input is not clamped here.
    speed_ = signedInput * maxSpeed / dt;
    Value += signedInput * maxSpeed;
  } else {
    const float targetSpeed = std::clamp(signedInput, -1.0f, 1.0f) * maxSpeed;
    const bool speedingUp = std::abs(targetSpeed) > std::abs(speed_) && targetSpeed * speed_ >= 0;
    const float rampTime = speedingUp ? m_AccelTime : m_DecelTime;
    // At a maximum of zero the ramp step would be zero too, and an old speed would never die away.
    if (rampTime <= 0 || maxSpeed == 0) {
      speed_ = targetSpeed;
    } else {
      // 300 degrees per second over 0.1 seconds allows a change of 60 in a 0.02 second frame.
      speed_ = math::MoveTowards(speed_, targetSpeed, maxSpeed / rampTime * dt);
    }
    Value += speed_ * dt;
  }
  Constrain();
}

void AxisState::Constrain() {
  const float low = std::min(m_MinValue, m_MaxValue);
  const float high = std::max(m_MinValue, m_MaxValue);
  // NaN would survive every later addition, so the axis restarts at zero or the limit nearest to
  // it.
  if (!std::isfinite(Value)) {
    Value = std::clamp(0.0f, low, high);
    speed_ = 0;
    return;
  }
  if (m_Wrap && high > low) {
    Value = low + math::Repeat(Value - low, high - low);
    return;
  }
  const float clamped = std::clamp(Value, low, high);
  if (clamped != Value) {
    // Pressing against a limit must not build up speed that would hold the axis there later.
    speed_ = 0;
    Value = clamped;
  }
}

}  // namespace engine
