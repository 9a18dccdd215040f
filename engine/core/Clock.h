#pragma once

#include <cstdint>

namespace engine {

// The frame clock, as a small value the world advances once per frame. All game arithmetic uses
// the scaled values; a time scale of 0 stops game time, physics steps and timed waits.
class Clock {
 public:
  static constexpr float kPhysicsStepTime = 0.02f;     // seconds per physics step
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;  // longer frames are clamped to this

  // Scaled seconds since the last frame; inside a physics step, the step length.
  [[nodiscard]] float deltaTime() const { return inPhysicsStep_ ? physicsStepTime() : deltaTime_; }
  [[nodiscard]] float unscaledFrameTime() const { return unscaledFrameTime_; }
  [[nodiscard]] float physicsStepTime() const { return kPhysicsStepTime; }
  [[nodiscard]] double time() const { return inPhysicsStep_ ? fixedTime_ : time_; }  // game seconds
  [[nodiscard]] double fixedTime() const { return fixedTime_; }
  [[nodiscard]] double unscaledTime() const { return unscaledTime_; }
  [[nodiscard]] float timeScale() const { return timeScale_; }
  [[nodiscard]] std::int64_t frameCount() const { return frameCount_; }
  [[nodiscard]] bool inPhysicsStep() const { return inPhysicsStep_; }

  // >= 0; negative values are clamped to 0.
  void SetTimeScale(float scale);
  // While suspended no game time passes, whatever the time scale, which is kept as the game set
  // it: what a phone does to a game behind a full-screen ad. Real time runs on.
  void SetSuspended(bool suspended) { suspended_ = suspended; }
  [[nodiscard]] bool suspended() const { return suspended_; }

  // Starts a new frame of `unscaledSeconds` real (or fixed) seconds.
  void BeginFrame(float unscaledSeconds);
  // Whether another physics step fits in the scaled time accumulated so far; consumes it if so.
  [[nodiscard]] bool ConsumePhysicsStep();
  void SetInPhysicsStep(bool inStep) { inPhysicsStep_ = inStep; }

 private:
  float deltaTime_ = 0;
  float unscaledFrameTime_ = 0;
  double time_ = 0;
  double fixedTime_ = 0;
  double unscaledTime_ = 0;
  double physicsAccumulator_ = 0;
  float timeScale_ = 1;
  std::int64_t frameCount_ = 0;
  bool inPhysicsStep_ = false;
  bool suspended_ = false;
};

}  // namespace engine
