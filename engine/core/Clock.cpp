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
  unscaledDeltaTime_ = std::clamp(unscaledSeconds, 0.0f, kMaxFrameTime);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  physicsAccumulator_ += deltaTime_;
  ++frameCount_;
}

bool Clock::ConsumePhysicsStep() {
  // A little slack so that a frame time of exactly 0.02 s gives exactly one step per frame.
  constexpr double kSlack = 1e-6;
  if (physicsAccumulator_ + kSlack < kFixedDeltaTime) {
    return false;
  }
  physicsAccumulator_ -= kFixedDeltaTime;
  fixedTime_ += kFixedDeltaTime;
  return true;
}

}  // namespace engine
