#include "app/ComputerPlayer.h"

#include "engine/core/World.h"
#include "engine/input/InputManager.h"

namespace varnhold_app {

void ComputerPlayer::PollInput() {
  const double now = world_.clock().unscaledTime();
  engine::Random& random = world_.random();
  if (!started_) {
    started_ = true;
    nextTurn_ = now + random.Range(kMinTurnGap, kMaxTurnGap);
    nextJump_ = now + random.Range(kMinJumpGap, kMaxJumpGap);
  }
  world_.System<engine::InputManager>().simulation().SetAxis("Vertical", 1.0f);
  Turn(now);
  Jump(now);
}

void ComputerPlayer::Turn(double now) {
  engine::Random& random = world_.random();
  if (now >= nextTurn_) {
    turnRate_ = random.Range(-1.0f, 1.0f);
    turnEnds_ = now + random.Range(kMinTurnTime, kMaxTurnTime);
    nextTurn_ = turnEnds_ + random.Range(kMinTurnGap, kMaxTurnGap);
  }
  const float rate = now < turnEnds_ ? turnRate_ : 0.0f;
  world_.System<engine::InputManager>().simulation().SetAxis("Mouse X", rate);
}

void ComputerPlayer::Jump(double now) {
  engine::InputSimulation& simulation = world_.System<engine::InputManager>().simulation();
  if (jumpHeld_) {
    jumpHeld_ = false;
    simulation.SetButton("Jump", false);
    return;
  }
  if (now >= nextJump_) {
    jumpHeld_ = true;
    simulation.SetButton("Jump", true);
    nextJump_ = now + world_.random().Range(kMinJumpGap, kMaxJumpGap);
  }
}

}  // namespace varnhold_app
