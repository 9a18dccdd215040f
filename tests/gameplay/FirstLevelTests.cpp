/*
 * Loads the game's first scene through the app's own set-up and checks what the player meets
 * there: HUD text, damage, healing, falls, death, score and the state dump. The fixture keeps
 * pointers to the player's health and the dummy's; tests write fields or simulated input, step
 * frames, then read components, objects found by path, and the log. Loading the scene again builds
 * new objects, so pointers taken before a reload must be fetched anew.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/AppWiring.h"
#include "app/StateDump.h"
#include "app/TypeCatalogue.h"
#include "enemies/Health.h"
#include "engine/anim/Animator.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/input/InputManager.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/DebugDraw.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/GameManagerScore.h"
#include "gameplay/HealUI.h"
#include "gameplay/HurtUI.h"
#include "gameplay/PlayerHealth.h"
#include "gameplay/SignalManager.h"
#include "tests/gameplay/GameplayYard.h"
#include "tests/support/TestWorld.h"

namespace gameplay_test {
namespace {

constexpr const char* kLevel = "FirstLevel/Test Level/";

// The game's first scene as the app starts it, stepped at the test's frame time.
class FirstLevelAt : public ::testing::TestWithParam<float> {
 protected:
  FirstLevelAt() {
    varnhold_app::RegisterCatalogue(world());
    varnhold_app::InstallPlatform(world());
    Start();
  }
  // The debug view is a static switch that outlives the world, so a test that turns it on would
  // otherwise leave it on for the next.
  ~FirstLevelAt() override { engine::DebugDraw::SetEnabled(false); }

  // Tests call this again for a fresh copy of the scene, which is why both pointers are looked up
  // here.
  void Start() {
    world().System<engine::SceneSwitcher>().LoadScene("FirstLevel");
    world().Step(0);  // the switch happens at the end of a frame
    health = world().FindFirst<PlayerHealth>();
    dummy = world().FindFirst<Health>();
  }

  engine::World& world() { return test.world(); }
  engine::InputSimulation& input() { return world().System<engine::InputManager>().simulation(); }
  void Step(int frames = 1) { test.Step(frames, GetParam()); }
  void StepSeconds(float seconds) { test.StepSeconds(seconds, GetParam()); }
  // Inactive objects too.
  [[nodiscard]] engine::SceneObject& Object(const std::string& path) {
    engine::SceneObject* found = nullptr;
    world().VisitHierarchy([&](engine::SceneObject& object) {
      if (found == nullptr && object.HierarchyPath() == kLevel + path) {
        found = &object;
      }
    });
    // Throwing ends the test with the missing path in the message, so callers can use the returned
    // reference without a check.
    if (found == nullptr) {
      throw std::runtime_error("no object at " + path);
    }
    return *found;
  }
  [[nodiscard]] std::string TextOf(const std::string& path) {
    return Object(path).GetComponent<engine::Text>()->text();
  }
  // Moves the player without walking, then allows about 9 frames at 1/30 s or 18 at 1/60 s for
  // contacts and the ground test to respond.
  void Place(const engine::Vector3& feet) {
    health->transform().SetPosition(feet);
    StepSeconds(0.3f);
  }
  // One frame down and one frame up, so a repeated call is a new press and not a key still held.
  void PressKey(engine::Key key) {
    input().SetKey(key, true);
    Step();
    input().SetKey(key, false);
    Step();
  }

  engine::testing::TestWorld test;
  PlayerHealth* health = nullptr;
  Health* dummy = nullptr;
};

TEST_P(FirstLevelAt, StartsWithAFullBarZeroScoresAndCountsThreeSecondsIntoTheTimeLimit) {
  ASSERT_NE(health, nullptr);
  Step();
  EXPECT_FLOAT_EQ(health->currentHealth, 100);
  EXPECT_FLOAT_EQ(Object("Screen/HUD/Health Bar/Fill").GetComponent<engine::Image>()->fillAmount(), 1);
  EXPECT_EQ(TextOf("Screen/HUD/Score"), "Your Score : 0");
  EXPECT_EQ(TextOf("Screen/HUD/High Score"), "High Score : 0");
  EXPECT_EQ(TextOf("Screen/HUD/Countdown"), "3");
  EXPECT_EQ(TextOf("Screen/HUD/Time Limit"), "05:00");
  // At 3.5 s the three counts are over but the limit still stands at 05:00; by 4.5 s it has begun
  // to run and the countdown is hidden.
  StepSeconds(3.5f);
  EXPECT_EQ(TextOf("Screen/HUD/Countdown"), "BEGIN");
  EXPECT_EQ(TextOf("Screen/HUD/Time Limit"), "05:00");
  StepSeconds(1);
  EXPECT_FALSE(Object("Screen/HUD/Countdown").activeFlag());
  EXPECT_EQ(TextOf("Screen/HUD/Time Limit"), "04:59");
  EXPECT_TRUE(world().FindFirst<CountdownTimer>()->counting());
  EXPECT_TRUE(TextOf("Screen/HUD/Frames Per Second").ends_with(" FPS"));
  EXPECT_EQ(test.log().Count("NotSaveScore"), 1);
  EXPECT_EQ(test.log().CountLevel(engine::LogLevel::Error), 0);
  EXPECT_EQ(test.log().CountLevel(engine::LogLevel::Warning), 0);
}

TEST_P(FirstLevelAt, TouchingTheDummyHurtsOnceAndFlashesTheScreen) {
  StepSeconds(0.5f);
  const engine::Transform& post = dummy->transform();
  Place(post.position() + post.forward() * 0.55f);
  EXPECT_FLOAT_EQ(health->currentHealth, 85);
  EXPECT_TRUE(world().FindFirst<HurtUI>()->fading());
  // The test leaves the player at the dummy for two more seconds, so an unchanged 85 shows that
  // the hit of 15 is not repeated.
  StepSeconds(2);
  EXPECT_FLOAT_EQ(health->currentHealth, 85);
  // The bar eases towards 0.85 and does not jump there, hence a bound slightly above it.
  EXPECT_LT(Object("Screen/HUD/Health Bar/Fill").GetComponent<engine::Image>()->fillAmount(), 0.86f);
}

TEST_P(FirstLevelAt, AHurtPlayerPicksUpHealthAndTheScreenFlashesGreen) {
  Step();
  // Low enough that the pick-up is not refused for full health; its 25 points then give 85.
  health->currentHealth = 60;
  engine::SceneObject& pickUp = Object("Health Pick-up");
  Place(pickUp.transform().position());
  EXPECT_FLOAT_EQ(health->currentHealth, 85);
  EXPECT_TRUE(world().FindFirst<HealUI>()->fading());
  EXPECT_FALSE(world().FindFirst<HurtUI>()->fading());
}

TEST_P(FirstLevelAt, WalkingOffTheWatchTowerHurtsByTheHeightButAJumpOnTheGroundDoesNot) {
  input().SetButton("Jump", true);
  Step();
  input().SetButton("Jump", false);
  StepSeconds(2);
  EXPECT_FLOAT_EQ(health->currentHealth, 100);

  // Set down 5 cm above the 7 m platform; the height check confirms a footing there before the
  // walk begins.
  Place(engine::Vector3(14, 7.05f, 30.5f));
  ASSERT_NEAR(health->transform().position().y, 7, 0.1f);
  input().SetAxis("Vertical", 1);
  StepSeconds(1.5f);
  input().SetAxis("Vertical", 0);
  StepSeconds(1.5f);
  ASSERT_NEAR(health->transform().position().y, 0, 0.1f);
  // From 7 m: 10 for the first five and 2 for each metre more, less the little the player sank
  // past the edge before the ground test lost the floor.
  EXPECT_GT(health->currentHealth, 100 - 14.2f);
  // A loss of 12.5 is a fall of 6.25 m (10 + 2 * 1.25), so this bound lets the player sink up to
  // 0.75 m before the fall is measured.
  EXPECT_LT(health->currentHealth, 100 - 12.5f);
  EXPECT_EQ(test.log().Count("Player mengambil fall damage: "), 1);
}

TEST_P(FirstLevelAt, TheDevelopmentKeyHurtsTheDummyOnlyInTheDevelopmentView) {
  StepSeconds(0.5f);
  PressKey(engine::Key::K);
  EXPECT_FLOAT_EQ(dummy->CurrrentHealth, 100);
  engine::DebugDraw::SetEnabled(true);
  PressKey(engine::Key::K);
  EXPECT_FLOAT_EQ(dummy->CurrrentHealth, 90);
  // This bar shows 90 of 100 within the two frames of the press, with no easing to wait for.
  EXPECT_FLOAT_EQ(Object("Dummy Screen/Dummy Bar/Fill").GetComponent<engine::Image>()->fillAmount(), 0.9f);
  // With the earlier press this makes 13, worth 130 points; health must stop at 0, which the tenth
  // press reaches.
  for (int press = 0; press < 12; ++press) {
    PressKey(engine::Key::K);
  }
  EXPECT_FLOAT_EQ(dummy->CurrrentHealth, 0);
  EXPECT_TRUE(dummy->isDead());
}

TEST_P(FirstLevelAt, DeathSwapsToTheKillCameraLaysThePlayerDownAndStopsTheControls) {
  int signals = 0;
  SignalManager::PlayerDeadSignal.AddListener(*health, [&] { ++signals; });
  StepSeconds(0.5f);
  // Health is written directly, with no hit, so the death sequence has to start from the value
  // alone.
  health->currentHealth = 0;
  StepSeconds(2);
  EXPECT_TRUE(health->isDead());
  // Two seconds of staying dead must still give a single signal.
  EXPECT_EQ(signals, 1);
  EXPECT_TRUE(Object("Kill Camera").activeFlag());
  EXPECT_FALSE(Object("Follow Camera").activeFlag());
  const auto* animator = health->sceneObject().GetComponent<engine::Animator>();
  EXPECT_TRUE(animator->GetBool("Dead"));
  EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Dead"));
  // The two control components are picked out by type name, so the test needs neither of their
  // headers.
  for (const auto& component : health->sceneObject().components()) {
    const std::string type = component->TypeName();
    if (type == "VHThirdPersonController" || type == "VHInputHandler") {
      EXPECT_FALSE(component->enabled()) << type;
    }
  }
  EXPECT_EQ(test.log().CountLevel(engine::LogLevel::Error), 0);
}

TEST_P(FirstLevelAt, TheScoreCrossesIntoTheNextSceneOnlyWhenContinued) {
  Step();
  auto* score = world().FindFirst<GameManagerScore>();
  score->AddScore();
  // Read back instead of written as a number, so the test does not depend on what one AddScore is
  // worth.
  const int carried = score->Score();
  score->ContinueScore();
  Start();
  Step();
  // The reloaded scene has its own GameManagerScore, and the pointer from the previous one must
  // not be used.
  score = world().FindFirst<GameManagerScore>();
  EXPECT_EQ(score->Score(), carried);
  EXPECT_EQ(test.log().Count("GetSaveScore"), 1);
  EXPECT_EQ(TextOf("Screen/HUD/Score"), "Your Score : " + std::to_string(carried));
  EXPECT_EQ(TextOf("Screen/HUD/High Score"), "High Score : " + std::to_string(carried));
  score->ResetScore();
  Start();
  Step();
  EXPECT_EQ(world().FindFirst<GameManagerScore>()->Score(), 0);
  // One line from the fixture's first start and one from the start after ResetScore; the start in
  // between took the carried score and logged "GetSaveScore" instead.
  EXPECT_EQ(test.log().Count("NotSaveScore"), 2);
}

TEST_P(FirstLevelAt, TheStateDumpShowsHealthBarsFlashesScoreCountdownAndTimer) {
  Step();
  health->currentHealth = 70;
  world().FindFirst<HurtUI>()->ShowDamageEffect();
  // Long enough for the bar to leave 1 and the overlay to show, short enough that the countdown
  // still reads 3 and the limit 300.
  StepSeconds(0.3f);
  const nlohmann::json dump =
      varnhold_app::StateDump::Capture(world(), world().System<engine::KeyValueStore>().entries(), {});
  const auto fields = [&](const std::string& path, const std::string& type) {
    for (const auto& object : dump["objects"]) {
      if (object["path"] == std::string(kLevel) + path) {
        for (const auto& component : object["components"]) {
          if (component["type"] == type) {
            return component["fields"];
          }
        }
      }
    }
    // A path or type that is not in the dump gives a null value, which equals none of the expected
    // ones, so the check fails instead of passing unnoticed.
    return nlohmann::json();
  };
  EXPECT_EQ(fields("Player", "PlayerHealth")["currentHealth"], 70);
  EXPECT_EQ(fields("Player", "PlayerHealth")["_isdead"], false);
  EXPECT_LT(fields("Screen/HUD/Health Bar/Fill", "Image")["fillAmount"].get<float>(), 1);
  EXPECT_EQ(fields("Screen/Hurt Overlay", "HurtUI")["isFading"], true);
  EXPECT_GT(fields("Screen/Hurt Overlay", "CanvasGroup")["alpha"].get<float>(), 0);
  EXPECT_EQ(fields("Damage Dummy", "Health")["CurrrentHealth"], 100);
  EXPECT_EQ(fields("Damage Dummy", "Health")["_maxHealth"], 100);
  EXPECT_EQ(fields("Level Services", "GameManagerScore")["score"], 0);
  EXPECT_EQ(fields("Level Services", "CountDownController")["countdownTime"], 3);
  EXPECT_EQ(fields("Level Services", "CountdownTimer")["currentTime"], 300);
  EXPECT_EQ(fields("Screen/HUD/Countdown", "Text")["text"], "3");
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, FirstLevelAt, ::testing::ValuesIn(kFrameTimes));

}  // namespace
}  // namespace gameplay_test
