// The small loaders and the "LOADING" caption, on the scaled game clock.
#include <gtest/gtest.h>

#include "engine/content/SceneSwitcher.h"
#include "engine/ui/Text.h"
#include "frontend/LoadLevel.h"
#include "frontend/LoadSceneName.h"
#include "frontend/Loading.h"
#include "tests/frontend/MenuTestWorld.h"

namespace frontend_test {
namespace {

// Kept apart from CaptionAt because the caption is also tested with a quarter-second frame, which
// the loaders are not.
class AtFrameTime : public ::testing::TestWithParam<float> {};

class CaptionAt : public ::testing::TestWithParam<float> {};

TEST_P(CaptionAt, GainsADotEachHalfSecondAndStartsOverAfterThree) {
  const float frameTime = GetParam();
  MenuTestWorld game;
  engine::SceneObject& caption = game.Create("Caption");
  auto& text = caption.AddComponent<engine::Text>();
  text.SetText("LOADING");
  caption.AddComponent<Loading>();

  for (const char* expected : {"LOADING.", "LOADING..", "LOADING...", "LOADING", "LOADING."}) {
    // Each change comes on the first frame after more than 0.5 s since the last one.
    const std::string before = text.text();
    float passed = 0;
    // Steps until the caption changes and gives up after two seconds, so a caption that stands
    // still fails the comparison below and does not loop forever.
    while (text.text() == before && passed < 2) {
      game.Step(1, frameTime);
      passed += frameTime;
    }
    EXPECT_EQ(text.text(), expected);
    EXPECT_GT(passed, 0.5f) << "not on the frame that reaches 0.5 s exactly";
    // At most one frame late, with a little room for rounding in the sum. With frames of 0.25 s,
    // the second reaches 0.5 exactly and changes nothing; the third makes 0.75, which is the upper
    // limit.
    EXPECT_LE(passed, 0.5f + frameTime + 1e-4f);
  }
}

TEST_P(AtFrameTime, LoadLevelReturnsToTheFirstSceneAfterTwoSeconds) {
  const float frameTime = GetParam();
  MenuTestWorld game;
  // Leaves the first scene, so that returning to it can be seen. The frame after it completes the
  // switch before the loader is created, which puts the loader in the new scene and not in the one
  // being left.
  game.world().System<engine::SceneSwitcher>().LoadScene(3);
  game.Step(1, frameTime);
  game.Create("Loader").AddComponent<LoadLevel>().LoadLevelS();
  game.StepSeconds(1.9f, frameTime);
  EXPECT_EQ(game.Showing(), "LevelB");
  // Reaches the two seconds and adds two frames for the load and the switch to happen.
  game.StepSeconds(0.1f + 2 * frameTime, frameTime);
  EXPECT_EQ(game.Showing(), "Menu");
}

TEST_P(AtFrameTime, LoadSceneNameLoadsByNameAfterSevenSeconds) {
  const float frameTime = GetParam();
  MenuTestWorld game;
  game.Create("Loader").AddComponent<LoadSceneName>().Load("LevelC");
  game.StepSeconds(6.9f, frameTime);
  EXPECT_EQ(game.world().activeScene().buildIndex(), -1);
  game.StepSeconds(0.1f + 2 * frameTime, frameTime);
  EXPECT_EQ(game.Showing(), "LevelC");
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, AtFrameTime, ::testing::Values(1.0f / 30, 1.0f / 60));
// A quarter second adds up to 0.5 exactly, where the caption must still wait one more frame.
INSTANTIATE_TEST_SUITE_P(FrameTimes, CaptionAt, ::testing::Values(1.0f / 30, 1.0f / 60, 0.25f));

TEST(Loaders, APausedClockHoldsBothLoaders) {
  MenuTestWorld game;
  game.Create("Back").AddComponent<LoadLevel>().LoadLevelS();
  // The wait has already been requested when the clock stops, so this checks a running delay.
  // Twenty seconds would be enough for either loader if it ran on real time.
  game.world().clock().SetTimeScale(0);
  game.StepSeconds(20);
  EXPECT_EQ(game.world().activeScene().buildIndex(), -1);
  game.world().clock().SetTimeScale(1);
  game.StepSeconds(2.1f);
  EXPECT_EQ(game.Showing(), "Menu");

  // Created after the first loader has brought up Menu, so it belongs to the scene that is now
  // active.
  game.Create("ByName").AddComponent<LoadSceneName>().Load("Select");
  game.world().clock().SetTimeScale(0);
  game.StepSeconds(20);
  EXPECT_EQ(game.Showing(), "Menu");
  game.world().clock().SetTimeScale(1);
  game.StepSeconds(7.1f);
  EXPECT_EQ(game.Showing(), "Select");
}

TEST(Loaders, AnUnknownSceneNameIsLoggedAndNothingChanges) {
  MenuTestWorld game;
  game.Create("ByName").AddComponent<LoadSceneName>().Load("Nowhere");
  // The name is tried only after the seven-second wait, so the steps have to go past it before the
  // log is checked.
  game.StepSeconds(7.5f);
  EXPECT_EQ(game.world().activeScene().buildIndex(), -1);
  EXPECT_TRUE(game.log().Contains("Nowhere"));
}

}  // namespace
}  // namespace frontend_test
