#pragma once

#include "engine/core/Math.h"
#include "engine/input/InputManager.h"
#include "engine/physics/CharacterController.h"
#include "player/Movement.h"
#include "tests/player/PlayerTestWorld.h"

namespace player_test {

// The first-person player template on a wide floor (top at y = 0) with a low slab (its underside
// 1.4 m up, over x -1.5..1.5 and z 4..8) and two 20-degree ramps: one at x = 20 falling toward +z
// and one at x = -20 falling toward +x. Frames last `frameTime`.
class MoverCourse {
 public:
  static constexpr float kSlabUnderside = 1.4f;
  static constexpr float kRampDegrees = 20;

  MoverCourse(float frameTime, const engine::Vector3& start, float yawDegrees = 0);

  [[nodiscard]] Movement& mover() const { return *mover_; }
  [[nodiscard]] engine::CharacterController& capsule() const { return *capsule_; }
  [[nodiscard]] engine::Transform& body() const { return mover_->transform(); }
  [[nodiscard]] engine::Transform& holder() const { return mover_->CameraHolder->transform(); }
  [[nodiscard]] engine::Transform& ramp(bool fallingTowardX);
  [[nodiscard]] engine::InputSimulation& input() {
    return game.world().System<engine::InputManager>().simulation();
  }
  [[nodiscard]] float frameTime() const { return frameTime_; }

  void Step(int frames = 1) { game.test.Step(frames, frameTime_); }
  void StepSeconds(float seconds) { game.test.StepSeconds(seconds, frameTime_); }
  // Steps until the capsule has stood on ground for a few frames (at most 3 s); false when it never does.
  bool Settle();
  // Holds C until the capsule is down to its crouching height, and lets go of it.
  void CrouchDown();
  // Puts the body at `position` (metres) and lets it settle there.
  void Teleport(const engine::Vector3& position);

  PlayerTestWorld game;

 private:
  float frameTime_;
  Movement* mover_ = nullptr;
  engine::CharacterController* capsule_ = nullptr;
};

}  // namespace player_test
