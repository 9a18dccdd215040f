#pragma once

#include "engine/core/WorldSystem.h"

namespace engine {
class World;
}

namespace varnhold_app {

// A simple computer player for soak runs and demos: it walks forward, now and then turns the
// camera for a while and jumps, through the input simulation, so what it does is recorded and
// replayed like any other simulated input. Its choices come from the world's seeded random source.
class ComputerPlayer final : public engine::WorldSystem {
 public:
  static constexpr int kOrder = -1500;  // after the run director, before the input manager polls

  explicit ComputerPlayer(engine::World& world) : world_(world) {}

  [[nodiscard]] int Order() const override { return kOrder; }
  void PollInput() override;

 private:
  static constexpr float kMinTurnGap = 1.5f;  // seconds between turns, > 0
  static constexpr float kMaxTurnGap = 3.5f;
  static constexpr float kMinTurnTime = 0.5f;  // seconds a turn lasts, > 0
  static constexpr float kMaxTurnTime = 1.5f;
  static constexpr float kMinJumpGap = 2.0f;  // seconds between jumps, > 0
  static constexpr float kMaxJumpGap = 5.0f;

  void Turn(double now);
  void Jump(double now);

  engine::World& world_;
  bool started_ = false;
  double nextTurn_ = 0;  // unscaled seconds, like the scripts
  double turnEnds_ = 0;
  float turnRate_ = 0;  // "Mouse X" while turning, -1..1
  double nextJump_ = 0;
  bool jumpHeld_ = false;  // "Jump" is held for exactly one frame
};

}  // namespace varnhold_app
