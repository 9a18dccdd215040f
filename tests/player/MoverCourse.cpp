/*
 * Builds a test scene from a floor, a slab, two tilted ramps and the first-person player template,
 * then steps the world to bring the player into a known state. The constructor loads the scene
 * first and then looks up the player's mover and capsule. The stepping helpers read those two
 * pointers, so they rely on that load.
 */
#include "tests/player/MoverCourse.h"

#include "engine/core/World.h"

namespace player_test {

MoverCourse::MoverCourse(float frameTime, const engine::Vector3& start, float yawDegrees)
    : frameTime_(frameTime) {
  const engine::Json position = {start.x, start.y, start.z};
  const engine::Json rotation = {0, yawDegrees, 0};
  game.Load(engine::Json::parse(R"({"objects": [
    {"name": "Floor", "layer": "Ground", "position": [0, -0.5, 0], "scale": [80, 1, 80],
     "components": [{"type": "BoxCollider"}]},
    {"name": "Slab", "layer": "Ground", "position": [0, 1.65, 6], "scale": [3, 0.5, 4],
     "components": [{"type": "BoxCollider"}]},
    {"name": "Ramp Toward Z", "layer": "Ground", "position": [20, 2.5, 0], "rotation": [20, 0, 0],
     "scale": [8, 0.4, 14], "components": [{"type": "BoxCollider"}]},
    {"name": "Ramp Toward X", "layer": "Ground", "position": [-20, 2.5, 0], "rotation": [20, 90, 0],
     "scale": [8, 0.4, 14], "components": [{"type": "BoxCollider"}]},
    {"template": "templates/FirstPersonPlayer.json", "position": )" +
                                position.dump() + R"(, "rotation": )" + rotation.dump() + R"(}]})"));
  mover_ = game.Find("Player").GetComponent<Movement>();
  capsule_ = game.Find("Player").GetComponent<engine::CharacterController>();
}

engine::Transform& MoverCourse::ramp(bool fallingTowardX) {
  return game.Find(fallingTowardX ? "Ramp Toward X" : "Ramp Toward Z").transform();
}

bool MoverCourse::Settle() {
  int groundedFrames = 0;
  // The three grounded frames must follow one another: a single frame off the ground sets the
  // count back to 0. At 0.02 s a frame, the 3 s limit allows about 150 tries.
  for (float waited = 0; waited < 3 && groundedFrames < 3; waited += frameTime_) {
    Step();
    groundedFrames = capsule_->isGrounded() ? groundedFrames + 1 : 0;
  }
  return groundedFrames >= 3;
}

void MoverCourse::CrouchDown() {
  input().SetKey(engine::Key::C, true);
  for (float waited = 0; waited < 2 && capsule_->height() > mover_->crouchHeight; waited += frameTime_) {
    Step();
  }
  // Reached on both ways out of the loop, so the key is up again even when 2 s pass first.
  input().SetKey(engine::Key::C, false);
}

void MoverCourse::Teleport(const engine::Vector3& position) {
  body().SetPosition(position);
  Settle();
}

}  // namespace player_test
