/*
 * Plays a loaded scene through simulated input and checks where the player ends up and in what
 * state. The fixture asks for the scene, steps once so that the switch takes effect, and only then
 * looks up the player and its components for the tests to share. A test places the player, holds
 * an axis or key while frames are stepped, and reads back position, move mode and capsule height.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneSwitcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputManager.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "player/Movement.h"
#include "tests/player/PlayerTestWorld.h"

namespace player_test {
namespace {

// The first-person yard as `--scene FirstPersonYard` starts it, played through the input simulation.
class FirstPersonYard : public ::testing::Test {
 protected:
  FirstPersonYard() {
    game.world().System<engine::SceneSwitcher>().LoadScene("FirstPersonYard");
    game.world().Step(0);  // the switch happens at the end of a frame
    player = &game.Find("First Person Yard/Player").transform();
    mover = player->sceneObject().GetComponent<Movement>();
    capsule = player->sceneObject().GetComponent<engine::CharacterController>();
  }

  engine::InputSimulation& input() { return game.world().System<engine::InputManager>().simulation(); }
  // Puts the player at `position` facing `yaw` degrees (0 = +z) and lets it settle.
  void Place(const engine::Vector3& position, float yaw) {
    player->SetPositionAndRotation(position, engine::math::Euler(0, yaw, 0));
    game.test.StepSeconds(0.3f);
  }
  // Holds the "Vertical" axis until the player is past `z` (or `seconds` have gone by); false when it never
  // gets there.
  bool WalkPast(float z, float seconds) {
    input().SetAxis("Vertical", 1);
    // Both limits are tested before a frame is stepped, so a player already past `z` does not move
    // at all. Time is summed from fixed frame times, which keeps the result independent of the
    // machine's speed.
    for (float walked = 0; walked < seconds && player->position().z < z;
         walked += engine::testing::TestWorld::kFrameTime) {
      game.Step();
    }
    // Let go of the axis on success and failure alike, or the player would walk on through the
    // caller's next steps.
    input().SetAxis("Vertical", 0);
    return player->position().z >= z;
  }

  PlayerTestWorld game;
  engine::Transform* player = nullptr;
  Movement* mover = nullptr;
  engine::CharacterController* capsule = nullptr;
};

TEST_F(FirstPersonYard, StartsStandingWithTheCursorCapturedAndTheCameraInTheHolderAndNothingLogged) {
  game.test.StepSeconds(1);
  EXPECT_EQ(game.world().activeScene().name(), "FirstPersonYard");
  EXPECT_TRUE(capsule->isGrounded());
  EXPECT_NEAR(player->position().y, 0, 0.03f);
  EXPECT_EQ(mover->moveMode, MoveMode::Walk);
  const engine::Cursor& cursor = game.world().System<engine::InputManager>().cursor();
  EXPECT_EQ(cursor.cursorMode(), engine::CursorMode::Captured);
  EXPECT_FALSE(cursor.visible());
  const engine::Camera* camera = engine::Camera::main(game.world());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->transform().parent(), &mover->CameraHolder->transform());
  EXPECT_EQ(game.log().CountLevel(engine::LogLevel::Error), 0);
  EXPECT_EQ(game.log().CountLevel(engine::LogLevel::Warning), 0);
}

TEST_F(FirstPersonYard, TheCrawlwayStopsAStandingPlayerAndIsCrouchedThroughToTheOtherSide) {
  Place({-6, 0, 3}, 0);  // its mouth is at z = 6, its far end at z = 12
  EXPECT_FALSE(WalkPast(6, 2)) << "standing, the roof is in the way";
  // The capsule reaches its radius ahead of its centre, so the centre has to stop that far short
  // of the mouth; 0.05 is the slack for contact.
  EXPECT_LT(player->position().z, 6 - capsule->radius() + 0.05f);

  input().SetKey(engine::Key::C, true);
  ASSERT_TRUE(WalkPast(8, 4));
  // Released between z = 6 and z = 12, where there is no room to stand, so the crouch has to
  // outlast the key.
  input().SetKey(engine::Key::C, false);
  game.test.StepSeconds(0.3f);
  EXPECT_EQ(mover->moveMode, MoveMode::Crouch) << "the roof keeps it down";
  EXPECT_FLOAT_EQ(capsule->height(), mover->crouchHeight);

  // No key is held any more, so the return to walking has to come from the player itself once the
  // roof is behind it.
  ASSERT_TRUE(WalkPast(13, 4));
  game.test.StepSeconds(0.5f);
  EXPECT_EQ(mover->moveMode, MoveMode::Walk);
  EXPECT_FLOAT_EQ(capsule->height(), mover->normalHeight);
}

TEST_F(FirstPersonYard, TheGentleRampAndTheStepsLeadUpOntoTheirPlatforms) {
  struct Case {
    const char* what;
    engine::Vector3 start;
    float platformZ;
    float platformHeight;
  };
  // Both climbs run along +z. The ramp leaves 9.5 units for the 6 seconds allowed below, the steps
  // 6 units, so a player that gets stuck runs out of time and fails.
  const Case cases[] = {{"the gentle ramp", {7, 0, 0}, 9.5f, 1.5f},
                        {"the steps", {14, 0, 5.5f}, 11.5f, 1.5f}};
  for (const Case& climb : cases) {
    SCOPED_TRACE(climb.what);
    Place(climb.start, 0);
    ASSERT_TRUE(WalkPast(climb.platformZ, 6)) << "stopped at z = " << player->position().z;
    game.test.StepSeconds(0.3f);
    EXPECT_TRUE(capsule->isGrounded());
    EXPECT_NEAR(player->position().y, climb.platformHeight, 0.05f);
  }
}

}  // namespace
}  // namespace player_test
