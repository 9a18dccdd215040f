/*
 * Plays the first level through simulated keyboard, gamepad and touch input, then checks where the
 * player ends up, which animator state shows and how far the camera has panned. The fixture loads
 * the scene anew for its tests and keeps pointers to the player, its motor and the camera aim. A
 * test sets an axis or button, steps the world and reads the result through those pointers. An
 * axis keeps its value until it is set again, so walking ends only when the test puts it back to
 * 0. The touch tests build their own world, with the input type chosen before it exists.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputManager.h"
#include "engine/input/OnScreenStick.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/PanTiltAim.h"
#include "engine/ui/Slider.h"
#include "player/VHCharacterController.h"
#include "player/VHInputHandler.h"
#include "player/VHThirdPersonController.h"
#include "tests/player/PlayerTestWorld.h"

namespace player_test {
namespace {

using Varnhold::CharacterController::VHCharacterController;
using Varnhold::ThirdPersonController::VHThirdPersonController;

// The game's first level as the level select starts it, played through the input simulation.
class TestLevel : public ::testing::Test {
 protected:
  // The lookups have to come after the zero-length step: LoadScene only asks for the switch, and
  // until the frame ends there is no player to find. The step passes no time, so a test starts
  // with the level untouched.
  TestLevel() {
    game.world().System<engine::SceneSwitcher>().LoadScene("FirstLevel");
    game.world().Step(0);  // the switch happens at the end of a frame
    player = &game.Find("FirstLevel/Test Level/Player").transform();
    motor = player->sceneObject().GetComponent<VHCharacterController>();
    aim = game.world().FindFirst<engine::PanTiltAim>();
  }

  engine::InputSimulation& input() { return game.world().System<engine::InputManager>().simulation(); }
  [[nodiscard]] engine::Animator& animator() const {
    return *player->sceneObject().GetComponent<engine::Animator>();
  }
  // Asks only for the current state of layer 0. A state still being blended into shows up in
  // GetNextStateInfo instead, which is why the jump test asks both.
  [[nodiscard]] bool InState(const char* state) const {
    return animator().GetCurrentStateInfo(0).IsName(state);
  }
  // Puts the player at `position` facing the camera heading `degrees`, and lets it settle.
  void Place(const engine::Vector3& position, float degrees) {
    player->SetPositionAndRotation(position, engine::math::Euler(0, degrees, 0));
    // Turning the body is not enough, because the player walks along the camera's heading: with
    // `degrees` at 90, "Vertical" leads toward +x.
    aim->pan.value = degrees;
    game.test.StepSeconds(0.5f);
  }
  // Holds the "Vertical" axis for `seconds` and lets go.
  void Walk(float seconds) {
    input().SetAxis("Vertical", 1);
    game.test.StepSeconds(seconds);
    input().SetAxis("Vertical", 0);
  }

  // Owns the world that the pointers below look into, so they are good only while this level stays
  // loaded.
  PlayerTestWorld game;
  engine::Transform* player = nullptr;
  VHCharacterController* motor = nullptr;
  engine::PanTiltAim* aim = nullptr;
};

TEST_F(TestLevel, StartsOnTheGroundWithKeyboardControlsAndNothingLogged) {
  game.test.StepSeconds(1);
  EXPECT_EQ(game.world().activeScene().name(), "FirstLevel");
  EXPECT_TRUE(motor->IsGrounded());
  EXPECT_NEAR(player->position().y, 0, 0.05f);
  EXPECT_TRUE(InState("Move"));
  // No override is set here, so this is the handler's own choice. It relies on ChosenInputType
  // having cleared its override after the touch tests.
  EXPECT_EQ(player->sceneObject().GetComponent<VHInputHandler>()->inputType(), VHInputHandler::InputType::PC);
  EXPECT_FALSE(game.Find("FirstLevel/Test Level/Screen/Touch Controls").activeFlag());
  EXPECT_EQ(game.log().CountLevel(engine::LogLevel::Error), 0);
  EXPECT_EQ(game.log().CountLevel(engine::LogLevel::Warning), 0);
}

TEST_F(TestLevel, TheSensitivitySliderStartsAtItsContentValueAndIsStored) {
  game.Step();
  const auto* slider = game.world().FindFirst<engine::Slider>(true);  // on the options panel, hidden
  ASSERT_NE(slider, nullptr);
  // After one frame the same 2 must show in three places: on the slider, as the aim's top pan
  // speed and in the store under "save".
  EXPECT_FLOAT_EQ(slider->value(), 2);
  EXPECT_FLOAT_EQ(aim->pan.maxSpeed, 2);
  EXPECT_FLOAT_EQ(game.store().GetFloat("save"), 2);
}

TEST_F(TestLevel, WalksUpTheRampOntoItsPlatform) {
  Place({6, 0, 2}, 0);
  Walk(3.5f);
  game.test.StepSeconds(0.5f);
  // From z = 2 this takes more than 9.5 m of progress, so a player stuck at the foot of the ramp
  // fails here.
  EXPECT_GT(player->position().z, 11.5f);
  EXPECT_NEAR(player->position().y, 2.07f, 0.1f);
  EXPECT_TRUE(motor->IsGrounded());
}

TEST_F(TestLevel, ClimbsTheStepsOntoTheLanding) {
  Place({-4, 0, 1.5f}, 0);
  input().SetAxis("Vertical", 1);
  // Stops as soon as the landing is reached. The cap of 300 frames ends the loop for a player
  // stuck on a step, and the check on z then reports it.
  for (int frame = 0; frame < 300 && player->position().z < 8; ++frame) {
    game.Step();
  }
  input().SetAxis("Vertical", 0);
  game.test.StepSeconds(0.5f);
  EXPECT_GE(player->position().z, 8);
  EXPECT_NEAR(player->position().y, 1.5f, 0.1f);
}

TEST_F(TestLevel, WallsStopThePlayer) {
  Place({0, 0, 40}, 0);  // the north wall's face is at z = 44.5
  Walk(3);
  EXPECT_LT(player->position().z, 44.5f - 0.29f);
  // The lower bound shows that the walk happened: a player who never left z = 40 would pass the
  // check above.
  EXPECT_GT(player->position().z, 43.5f);
}

TEST_F(TestLevel, WalkingOffTheLedgeFallsAndLands) {
  Place({14, 4, 15.5f}, 90);
  // Without ground under the start, the fall below could come from the placement and not from the
  // ledge.
  ASSERT_TRUE(motor->IsGrounded());
  input().SetAxis("Vertical", 1);
  bool fell = false;
  for (int frame = 0; frame < 120 && !fell; ++frame) {
    game.Step();
    // Asks for the state and the height together, so a brief Fall state close to the ground does
    // not count as leaving the ledge.
    fell = InState("Fall") && motor->GroundDistance() > 0.6f;
  }
  input().SetAxis("Vertical", 0);
  EXPECT_TRUE(fell);
  EXPECT_FALSE(animator().GetBool("IsGrounded"));
  bool landed = false;
  // Looks after every frame, since Land gives way to Move and could be missed by checking once at
  // the end.
  for (int frame = 0; frame < 150 && !landed; ++frame) {
    game.Step();
    landed = InState("Land");
  }
  EXPECT_TRUE(landed);
  game.test.StepSeconds(1);
  EXPECT_NEAR(player->position().y, 0, 0.05f);
  EXPECT_TRUE(InState("Move"));
}

TEST_F(TestLevel, JumpingPlaysTheJumpThenFallThenLandStates) {
  game.test.StepSeconds(0.5f);
  input().SetButton("Jump", true);
  game.Step();
  input().SetButton("Jump", false);
  game.Step(2);
  EXPECT_TRUE(InState("Jump") || animator().GetNextStateInfo(0).IsName("Jump"));
  bool sawFall = false;
  bool sawLand = false;
  // Runs all 120 frames even once both states were seen, so that the last check finds the player
  // back in Move. The flags stay true after a state has passed.
  for (int frame = 0; frame < 120; ++frame) {
    game.Step();
    sawFall = sawFall || InState("Fall");
    sawLand = sawLand || InState("Land");
  }
  EXPECT_TRUE(sawFall);
  EXPECT_TRUE(sawLand);
  EXPECT_TRUE(InState("Move"));
}

TEST_F(TestLevel, AGamepadWalksWithTheLeftStickAndLooksWithTheRight) {
  game.test.StepSeconds(0.5f);
  const float heading = aim->pan.value;
  input().SetGamepadAxis(engine::GamepadAxis::RightX, 1);
  game.test.StepSeconds(0.5f);
  input().SetGamepadAxis(engine::GamepadAxis::RightX, 0);
  // A plain difference of pans, which holds only while the turn does not wrap past 180 degrees.
  EXPECT_GT(aim->pan.value - heading, 20);  // turned right

  const engine::Vector3 start = player->position();
  input().SetGamepadAxis(engine::GamepadAxis::LeftY, 1);
  game.test.StepSeconds(1);
  input().SetGamepadAxis(engine::GamepadAxis::LeftY, 0);
  const engine::Vector3 moved = player->position() - start;
  const engine::Vector3 facing = engine::math::Euler(0, aim->pan.value, 0) * engine::math::kForward;
  // The dot product with the unit heading gives the metres walked along the camera's view, so the
  // result does not depend on how far the right stick turned it.
  EXPECT_GT(glm::dot(moved, facing), 3);

  input().SetGamepadButton(engine::GamepadButton::A, true);
  game.Step();
  // Read after a single frame, before gravity can take much of the upward speed.
  EXPECT_GT(player->sceneObject().GetComponent<engine::Rigidbody>()->velocity().y, 5);
}

// The app's choice of input type for as long as it lives.
class ChosenInputType {
 public:
  // The override is static and outlives any one world. The destructor clears it even when a failed
  // ASSERT leaves the test early, so later tests do not inherit it.
  explicit ChosenInputType(VHInputHandler::InputType type) { VHInputHandler::SetInputTypeOverride(type); }
  ~ChosenInputType() { VHInputHandler::SetInputTypeOverride(std::nullopt); }
  // A copy would clear the override when it died, while the original was still in use.
  ChosenInputType(const ChosenInputType&) = delete;
  ChosenInputType& operator=(const ChosenInputType&) = delete;
};

// With the app's choice of touch controls the same level plays from the on-screen stick.
TEST(TestLevelOnTouch, TheStickMovesThePlayerAndTheTouchControlsShow) {
  // Declared before the world, so the choice is in place when the level loads and is cleared only
  // after the world is gone.
  const ChosenInputType touch(VHInputHandler::InputType::Mobile);
  PlayerTestWorld game;
  game.world().System<engine::SceneSwitcher>().LoadScene("TestLevel");
  game.world().Step(0);
  game.test.StepSeconds(0.5f);
  EXPECT_TRUE(game.Find("Test Level/Screen/Touch Controls").activeFlag());
  const engine::Transform& player = game.Find("Test Level/Player").transform();
  const engine::Vector3 start = player.position();

  const auto* stick = game.world().FindFirst<engine::OnScreenStick>();
  ASSERT_NE(stick, nullptr);
  auto& input = game.world().System<engine::InputManager>().simulation();
  // The finger first lands on the centre and gets a frame of its own, so the next position is a
  // drag of 90 px and not a new touch.
  input.Touch(0, {170, 170});  // the stick's centre at 1280 x 720
  game.Step();
  input.Touch(0, {170, 260});  // pushed up to the rim
  game.test.StepSeconds(1);
  EXPECT_GT(stick->Vertical(), 0.7f);
  EXPECT_GT(player.position().z - start.z, 2.5f);
  input.Lift(0);
  game.Step();
  EXPECT_FLOAT_EQ(stick->Vertical(), 0);
}

// The shipped touch controls put a look button (Jump) over the look pad: both look alike.
TEST(TestLevelOnTouch, ALookButtonTurnsTheCameraAsFarAsTheLookPadForTheSameDrag) {
  const ChosenInputType touch(VHInputHandler::InputType::Mobile);
  // The drag is the same number of pixels at both frame times. A turn scaled by frame time would
  // come out twice as large at 1/30 as at 1/60 and miss the 30 degrees in one of them.
  for (const float frameTime : {1 / 60.0f, 1 / 30.0f}) {
    PlayerTestWorld game;
    game.world().System<engine::SceneSwitcher>().LoadScene("TestLevel");
    game.world().Step(0);
    game.test.StepSeconds(0.5f, frameTime);
    auto& input = game.world().System<engine::InputManager>().simulation();
    const auto* aim = game.world().FindFirst<engine::PanTiltAim>();
    // Drags one finger 60 px to the right from `from` and gives the pan it turned.
    const auto turnByDragging = [&](const engine::Vector2& from) {
      input.Touch(0, from);
      game.test.Step(1, frameTime);
      // Read after the touch-down frame, so only the 60 px drag counts.
      const float before = aim->pan.value;
      input.Touch(0, from + engine::Vector2(60, 0));
      game.test.Step(1, frameTime);
      const float turned = aim->pan.value - before;
      input.Lift(0);
      // Lets the first drag die away before the next one is measured in the same world.
      game.test.StepSeconds(0.5f, frameTime);
      return turned;
    };
    const float byPad = turnByDragging({800, 500});
    const float byButton = turnByDragging({1120, 150});  // the Jump button, 1280 x 720
    EXPECT_NEAR(byPad, 30, 0.01f) << frameTime;          // 60 px x 0.25 sensitivity x 2 degrees per unit
    EXPECT_NEAR(byButton, byPad, 0.01f) << frameTime;
  }
}

}  // namespace
}  // namespace player_test
