#include "engine/core/Clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Clock::SetTimeScale(float scale) {
  timeScale_ = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
}

void Clock::BeginFrame(float unscaledSeconds) {
  if (!std::isfinite(unscaledSeconds)) {
    unscaledSeconds = 0;
  }
  unscaledFrameTime_ = std::clamp(unscaledSeconds, 0.0f, kMaxFrameTime);
  deltaTime_ = suspended_ ? 0.0f : unscaledFrameTime_ * timeScale_;
  unscaledTime_ += unscaledFrameTime_;
  time_ += deltaTime_;
  physicsAccumulator_ += deltaTime_;
  ++frameCount_;
}

bool Clock::ConsumePhysicsStep() {
  // A little slack so that a frame time of exactly 0.02 s gives exactly one step per frame.
  constexpr double kSlack = 1e-6;
  if (physicsAccumulator_ + kSlack < kPhysicsStepTime) {
    return false;
  }
  physicsAccumulator_ -= kPhysicsStepTime;
  fixedTime_ += kPhysicsStepTime;
  return true;
}

}  // namespace engine
