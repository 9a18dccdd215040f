#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/InputManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/PanTiltAim.h"
#include "player/VHCharacterController.h"
#include "player/VHInputHandler.h"
#include "player/VHThirdPersonController.h"
#include "tests/player/PlayerTestWorld.h"

namespace player_test {

// The player template standing on a wide floor, with the main camera and a follow camera whose
// aim does not move by itself (no input axes, no easing), so that tests choose the heading.
class PlayerYard {
 public:
  // `states`: the player's configured abilities, as content names them.
  explicit PlayerYard(const std::string& states = "[]", const engine::Vector3& start = engine::Vector3(0));

  [[nodiscard]] Varnhold::ThirdPersonController::VHThirdPersonController& root() const { return *root_; }
  [[nodiscard]] Varnhold::ThirdPersonController::VHPlayerContext& context() const { return root_->Context(); }
  [[nodiscard]] Varnhold::CharacterController::VHCharacterController& motor() const { return *motor_; }
  [[nodiscard]] engine::Rigidbody& body() const { return *body_; }
  [[nodiscard]] engine::Transform& player() const { return root_->transform(); }
  [[nodiscard]] engine::Animator& animator() const;
  [[nodiscard]] engine::PanTiltAim& aim() const { return *aim_; }
  [[nodiscard]] engine::InputSimulation& input() {
    return game.world().System<engine::InputManager>().simulation();
  }
  // The main camera's forward with the height taken out, unit length.
  [[nodiscard]] engine::Vector3 CameraHeading();
  [[nodiscard]] engine::Vector3 Flat(const engine::Vector3& point) const { return {point.x, 0, point.z}; }

  // Steps until the player stands on the floor (at most `seconds`); false when it never does.
  bool Settle(float seconds = 2);
  // Turns the camera to `degrees` of heading (0 = +z, 90 = +x) and lets the rig place it.
  void Heading(float degrees);
  void StepSeconds(float seconds, float frameTime = engine::testing::TestWorld::kFrameTime) {
    game.test.StepSeconds(seconds, frameTime);
  }
  // Physics steps taken since the world began.
  [[nodiscard]] std::int64_t physicsSteps() {
    return game.world().System<engine::PhysicsWorld>().stepCount();
  }

  PlayerTestWorld game;

 private:
  Varnhold::ThirdPersonController::VHThirdPersonController* root_ = nullptr;
  Varnhold::CharacterController::VHCharacterController* motor_ = nullptr;
  engine::Rigidbody* body_ = nullptr;
  engine::PanTiltAim* aim_ = nullptr;
};

}  // namespace player_test
