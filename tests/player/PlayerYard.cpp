/*
 * Loads a floor, two camera objects and the player template as one scene and keeps pointers to the
 * parts that tests drive. A test usually calls Settle first, then Heading, which writes the aim's
 * pan and steps a frame so that the main camera's direction follows. Settle and Heading both
 * advance the whole world, the player included.
 */
#include "tests/player/PlayerYard.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace player_test {

PlayerYard::PlayerYard(const std::string& states, const engine::Vector3& start) {
  const engine::Json position = {start.x, start.y, start.z};
  // `states` is pasted in as it stands, so it must be the text of a JSON array, such as
  // ["Shooter"].
  game.Load(engine::Json::parse(R"({"objects": [
    {"id": "floor", "name": "Floor", "layer": "Ground", "position": [0, -0.5, 0], "scale": [80, 1, 80],
     "components": [{"type": "BoxCollider"}]},
    {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -4],
     "components": [{"type": "Camera"}]},
    {"id": "rig", "name": "Follow Camera", "components": [
      {"type": "FollowCamera", "fields": {"target": "player", "collisionMask": ["Ground"]}},
      {"type": "PanTiltAim", "fields": {
        "pan": {"inputAxis": "", "accelTime": 0, "decelTime": 0},
        "tilt": {"value": 10, "inputAxis": "", "accelTime": 0, "decelTime": 0,
                           "wrap": false, "minValue": -70, "maxValue": 70}}}]},
    {"template": "templates/Player.json", "id": "player", "position": )" +
                                position.dump() + R"(,
     "components": [{"type": "VHThirdPersonController", "fields": {"_context": {"_camera": "rig"}, "_states": )" +
                                states + R"(}}]}]})"));
  engine::SceneObject& player = game.Find("Player");
  root_ = player.GetComponent<Varnhold::ThirdPersonController::VHThirdPersonController>();
  motor_ = player.GetComponent<Varnhold::CharacterController::VHCharacterController>();
  body_ = player.GetComponent<engine::Rigidbody>();
  aim_ = game.Find("Follow Camera").GetComponent<engine::PanTiltAim>();
}

engine::Animator& PlayerYard::animator() const {
  return *player().sceneObject().GetComponent<engine::Animator>();
}

engine::Vector3 PlayerYard::CameraHeading() {
  engine::Camera* camera = engine::Camera::main(game.world());
  return glm::normalize(Flat(camera->transform().forward()));
}

bool PlayerYard::Settle(float seconds) {
  for (float waited = 0; waited < seconds; waited += engine::testing::TestWorld::kFrameTime) {
    game.Step();
    // Ground contact alone is not enough: the vertical speed must also be below 0.05, which rules
    // out a body still landing. Each check follows a step, so even a resting player takes one
    // frame.
    if (motor_->IsGrounded() && std::abs(body_->velocity().y) < 0.05f) {
      return true;
    }
  }
  return false;
}

void PlayerYard::Heading(float degrees) {
  aim_->pan.value = degrees;
  // The player gets this frame too and may begin to turn.
  game.Step();
}

}  // namespace player_test
