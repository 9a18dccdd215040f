// The menus of a real level, as the app starts it: the endings' panels, the pause holding the
// level's clocks, the frame-rate label and the score carried from one level into the next.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppWiring.h"
#include "app/TypeCatalogue.h"
#include "enemies/AIGrubble.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/input/InputManager.h"
#include "engine/platform/AdService.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/NetworkAccess.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ServiceConfiguration.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frontend/LevelGoal.h"
#include "frontend/OwedReward.h"
#include "frontend/SettingsMenu.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/GameManagerScore.h"
#include "gameplay/HealthItems.h"
#include "gameplay/PlayerHealth.h"
#include "tests/support/TestWorld.h"

namespace frontend_test {
namespace {

// Each test runs at 30 and at 60 frames a second, so behaviour that counts frames instead of
// seconds fails at one of them.
constexpr float kFrameTimes[] = {1.0f / 30.0f, 1.0f / 60.0f};

// Starts FirstLevel with the app's own catalogue and platform wiring, so each test begins in a
// running level with a world of its own. The stepping helpers use the frame time given as the
// test's parameter.
class LevelMenusAt : public ::testing::TestWithParam<float> {
 protected:
  LevelMenusAt() {
    varnhold_app::RegisterCatalogue(world());
    varnhold_app::InstallPlatform(world());
    Start("FirstLevel");
  }

  // LoadScene only requests the switch. The zero-length frame carries it out without game time
  // passing, and the normal frame after it lets the new level begin. Objects of the old scene have
  // to be looked up again afterwards.
  void Start(const std::string& scene) {
    world().System<engine::SceneSwitcher>().LoadScene(scene);
    world().Step(0);  // the switch happens at the end of a frame
    Step();
  }

  engine::World& world() { return test.world(); }
  engine::KeyValueStore& store() { return world().System<engine::KeyValueStore>(); }
  void Step(int frames = 1) { test.Step(frames, GetParam()); }
  void StepSeconds(float seconds) { test.StepSeconds(seconds, GetParam()); }
  [[nodiscard]] std::string Showing() { return world().activeScene().name(); }

  // Inactive objects too; `path` is below the level's root.
  [[nodiscard]] engine::SceneObject& Object(const std::string& path) {
    // The path starts with the active scene's name, as in "FirstLevel/Test Level/Menus/You Died",
    // so the same short path works after a switch to another level.
    const std::string full = Showing() + "/Test Level/" + path;
    engine::SceneObject* found = nullptr;
    world().VisitHierarchy([&](engine::SceneObject& object) {
      if (found == nullptr && object.HierarchyPath() == full) {
        found = &object;
      }
    });
    if (found == nullptr) {
      // GoogleTest's fatal assertions need a function returning void, so a missing object is
      // reported by an exception, which fails the test.
      throw std::runtime_error("no object at " + full);
    }
    return *found;
  }
  [[nodiscard]] bool Shown(const std::string& path) { return Object(path).activeInTree(); }
  [[nodiscard]] std::string TextOf(const std::string& path) {
    return Object(path).GetComponent<engine::Text>()->text();
  }
  void Click(const std::string& path) { Object(path).GetComponent<engine::Button>()->clicked().Raise(); }
  // The key is down for one frame and up for the next, so a second call counts as a new press. Two
  // frames have passed on return.
  void PressEscape() {
    engine::InputSimulation& input = world().System<engine::InputManager>().simulation();
    input.SetKey(engine::Key::Escape, true);
    Step();
    input.SetKey(engine::Key::Escape, false);
    Step();
  }
  [[nodiscard]] engine::CursorMode CursorMode() {
    return world().System<engine::InputManager>().cursor().cursorMode();
  }

  engine::testing::TestWorld test;
};

TEST_P(LevelMenusAt, DeathShowsYouDiedWithTheCursorFreeAndItsRestartPlaysTheLevelAfresh) {
  StepSeconds(0.5f);
  ASSERT_EQ(CursorMode(), engine::CursorMode::Captured);
  // The point and the stored score give the restart something to clear.
  world().FindFirst<GameManagerScore>()->AddScore();
  store().SetInt("YourScore", 40);
  // Health is set directly, without a hit, and the level notices the death in the frames that
  // follow.
  world().FindFirst<PlayerHealth>()->currentHealth = 0;
  Step(2);
  EXPECT_TRUE(Shown("Menus/You Died"));
  EXPECT_FALSE(Shown("Menus/Time Is Up"));
  EXPECT_EQ(CursorMode(), engine::CursorMode::Free);
  PressEscape();
  EXPECT_FALSE(Shown("Menus/Pause Panel")) << "no pause over an ending";

  Click("Menus/You Died/Box/Restart");
  // The stored score is dropped at the press itself, before the delayed reload.
  EXPECT_FALSE(store().HasKey("YourScore"));
  StepSeconds(5.2f);
  // The name was the same before the reload, so the proof of a new start is in the live player,
  // the zero score and the hidden panel below.
  EXPECT_EQ(Showing(), "FirstLevel");
  EXPECT_FALSE(world().FindFirst<PlayerHealth>()->isDead());
  EXPECT_EQ(world().FindFirst<GameManagerScore>()->Score(), 0);
  EXPECT_FALSE(Shown("Menus/You Died"));
}

TEST_P(LevelMenusAt, TheTimeRunningOutShowsTimeIsUpWhoseMainMenuLeadsHome) {
  auto* timer = world().FindFirst<CountdownTimer>();
  // The level has already begun with its own limit, so OnBegin is called again by hand to take up
  // the zero.
  timer->countdownDuration = 0;
  timer->OnBegin();   // the limit is taken at creation
  StepSeconds(4.5f);  // past the start countdown, which starts the timer
  EXPECT_TRUE(Shown("Menus/Time Is Up"));
  EXPECT_FALSE(Shown("Menus/You Died"));
  EXPECT_EQ(CursorMode(), engine::CursorMode::Free);
  Click("Menus/Time Is Up/Box/Main Menu");
  StepSeconds(5.2f);
  EXPECT_EQ(Showing(), "MainMenu");
}

TEST_P(LevelMenusAt, PausingByKeyOrButtonHoldsTheCountdownAndTheTimeLimitWithTheCursorFreeUntilResumed) {
  // The start countdown shows 3 during the first second and 2 during the next, so after 1.5 s it
  // is in the middle of the 2.
  StepSeconds(1.5f);
  ASSERT_EQ(TextOf("Screen/HUD/Countdown"), "2");
  PressEscape();
  ASSERT_TRUE(Shown("Menus/Pause Panel"));
  // Ten seconds is far more than the rest of the countdown, so an unchanged "2" means that its
  // clock stood still.
  StepSeconds(10);
  EXPECT_EQ(TextOf("Screen/HUD/Countdown"), "2");
  EXPECT_FALSE(world().FindFirst<CountdownTimer>()->counting());

  EXPECT_EQ(CursorMode(), engine::CursorMode::Free);
  Click("Menus/Pause Panel/Box/Resume");
  StepSeconds(3);  // 2, 1, BEGIN: the timer runs from here
  EXPECT_EQ(CursorMode(), engine::CursorMode::Captured);
  EXPECT_TRUE(world().FindFirst<CountdownTimer>()->counting());
  Click("Screen/Touch Controls/Pause Button");
  Step(2);  // the cursor follows the menu a frame later
  EXPECT_TRUE(Shown("Menus/Pause Panel"));
  EXPECT_EQ(CursorMode(), engine::CursorMode::Free);
  // The value is taken while the menu is open, so the ten seconds that follow must not change it
  // at all.
  const float held = world().FindFirst<CountdownTimer>()->remaining();
  StepSeconds(10);
  EXPECT_FLOAT_EQ(world().FindFirst<CountdownTimer>()->remaining(), held);
  PressEscape();
  EXPECT_FALSE(Shown("Menus/Pause Panel"));
  EXPECT_EQ(CursorMode(), engine::CursorMode::Captured);
  StepSeconds(1);
  // PressEscape itself steps two frames, some of which may already count down after the resume.
  // The tolerance is therefore two frames, about 0.067 s at 30 frames a second.
  EXPECT_NEAR(world().FindFirst<CountdownTimer>()->remaining(), held - 1, 2 * GetParam());
}

TEST_P(LevelMenusAt, TheFrameRateSwitchShowsTheGameManagersLabelAndIsKeptForTheNextLevel) {
  StepSeconds(1);
  EXPECT_TRUE(Shown("Screen/HUD/Frames Per Second"));
  EXPECT_TRUE(TextOf("Screen/HUD/Frames Per Second").ends_with(" FPS"));
  // A label still at zero would mean that it is shown without having measured anything.
  EXPECT_NE(TextOf("Screen/HUD/Frames Per Second"), "0 FPS");

  Object("Menus/Options Panel/Show FPS").GetComponent<engine::Toggle>()->SetIsOn(false);
  Step();
  EXPECT_FALSE(Shown("Screen/HUD/Frames Per Second"));
  // The stored value is inverted: 1 means the label is switched off.
  EXPECT_EQ(store().GetInt("FPS"), 1);
  Start("SecondLevel");
  EXPECT_FALSE(Shown("Screen/HUD/Frames Per Second"));
}

TEST_P(LevelMenusAt, StoredOptionsSwitchTheRenderersQualityAndPassesWhenALevelStarts) {
  engine::RenderSystem& renderer = world().System<engine::RenderSystem>();
  Start("LevelSelect");  // no options screen there to store its own switches every frame
  // Here too a stored 1 switches the post-processing or shadow pass off and 0 leaves it on. The
  // quality key works differently: the stored 2 leads to quality level 0, while the Medium switch
  // used below gives level 1.
  store().SetInt("Toggel", 2);
  store().SetInt("PP", 1);
  store().SetInt("ST", 1);
  Start("SecondLevel");
  EXPECT_EQ(world().application().qualityLevel, 0);
  EXPECT_FALSE(renderer.options().postProcessing);
  EXPECT_FALSE(renderer.options().shadows);

  // Switched back on in this level's options, they stay on in the next.
  for (const char* option : {"Medium", "Post Processing", "Shadows"}) {
    Object(std::string("Menus/Options Panel/") + option).GetComponent<engine::Toggle>()->SetIsOn(true);
  }
  // A further level is started so that the options must come back from the store, not just from
  // the switches pressed in this one.
  Start("ThirdLevel");
  EXPECT_EQ(store().GetInt("PP"), 0);
  EXPECT_EQ(store().GetInt("ST"), 0);
  EXPECT_EQ(world().application().qualityLevel, 1);
  EXPECT_TRUE(renderer.options().postProcessing);
  EXPECT_TRUE(renderer.options().shadows);
}

TEST_P(LevelMenusAt, NextLevelCarriesTheScoreIntoTheNextLevelAfterAnInterstitialThatHoldsTheGame) {
  engine::AdService& ads = world().System<engine::AdService>();
  // The ad service gets a network, its key and then Initialise, in that order, and the second
  // stepped afterwards gives the initialisation time to finish.
  world().System<engine::Reachability>().SetOverride(engine::NetworkAccess::LocalNetwork);
  ads.SetSdkKey(world().System<engine::ServiceConfiguration>().settings().ads.sdkKey);
  ads.Initialise();  // as the main menu does once a run
  StepSeconds(1);
  auto* score = world().FindFirst<GameManagerScore>();
  score->AddScore();
  // Copied as a number because `score` points into a scene that is gone by the time the value is
  // compared.
  const int carried = score->Score();
  Click("Menus/Level Complete/Box/Next Level");
  // The score is stored at the press, so it is ready long before the next level reads it.
  EXPECT_EQ(store().GetInt("YourScore"), carried);
  StepSeconds(2);
  ASSERT_NE(ads.screen(), nullptr) << "the interstitial covers the wait";
  ASSERT_EQ(ads.impressions().size(), 1u);
  const double heldAt = world().clock().time();
  // Longer than the whole wait before a switch, so still being in FirstLevel shows that the wait
  // is held and not merely unfinished.
  StepSeconds(10);
  EXPECT_EQ(Showing(), "FirstLevel") << "the wait holds while the ad is in front";
  EXPECT_EQ(world().clock().time(), heldAt) << "no game time passes behind the ad";
  ads.CloseAd();
  // This has to be long enough to finish the wait but short enough to leave the new level within
  // its first second, where the countdown still reads "3".
  StepSeconds(4.2f);
  ASSERT_EQ(Showing(), "SecondLevel") << "the rest of the wait once the ad is closed";
  EXPECT_EQ(ads.screen(), nullptr);
  EXPECT_EQ(TextOf("Screen/HUD/Countdown"), "3") << "the start countdown runs in front of the player";
  Step();
  EXPECT_EQ(world().FindFirst<GameManagerScore>()->Score(), carried);
  EXPECT_EQ(TextOf("Screen/HUD/Score"), "Your Score : " + std::to_string(carried));
  // Counted over both levels: the stored score is picked up once, in the second level, and not in
  // the first, which had nothing stored.
  EXPECT_EQ(test.log().Count("GetSaveScore"), 1);
}

// Standing still on the first level's pad until the spawner's first brawler has come up and
// swung: the won level's player is not beaten behind the "level complete" panel.
TEST_P(LevelMenusAt, OnceTheLevelIsWonNoEnemyHurtsThePlayer) {
  // Completes the level directly, so the player stays at the start and the brawlers have to come
  // to them.
  world().FindFirst<LevelGoal>()->Complete();
  PlayerHealth& player = *world().FindFirst<PlayerHealth>();
  bool caughtUp = false;
  for (int second = 0; second < 45; ++second) {
    StepSeconds(1);
    // The list is fetched anew each second because brawlers appear while the test runs. Once one
    // has been near, `caughtUp` stays true, and a distance of exactly 0 does not count as near.
    for (const AIGrubble* brawler : world().FindAll<AIGrubble>()) {
      caughtUp = caughtUp || (brawler->distanceToTarget() > 0 && brawler->distanceToTarget() < 1.4f);
    }
  }
  // Without this the health check below would also pass if no enemy had ever reached the player.
  ASSERT_TRUE(caughtUp) << "a brawler came within its strike";
  EXPECT_FLOAT_EQ(player.currentHealth, player.maxHealth);
  EXPECT_FALSE(player.isDead());
}

TEST_P(LevelMenusAt, AnEarnedRewardWaitsAsHealthPickUpsAtTheNextLevelsStartOnlyOnce) {
  EXPECT_EQ(world().FindFirst<HealthItems>()->sceneObject().name(), "Health Pick-up") << "the level's own";
  OwedReward::Of(world()).healthPickUps = 2;
  Start("LevelSelect");
  ASSERT_NE(world().FindFirst<OwedReward>(), nullptr) << "the menus in between keep it";
  Start("SecondLevel");
  std::vector<engine::Vector3> rewards;
  for (const HealthItems* item : world().FindAll<HealthItems>()) {
    // The level's own pick-ups are of the same type, so the granted ones are told apart by name.
    if (item->sceneObject().name() == "Reward Health Pick-up") {
      rewards.push_back(item->transform().position());
    }
  }
  ASSERT_EQ(rewards.size(), 2u);
  // Two pick-ups at one spot would look like one, so each needs its own position.
  EXPECT_NE(rewards[0], rewards[1]);
  for (const engine::Vector3& at : rewards) {
    // The length is measured from the world's origin, so this check relies on the level's start
    // lying close to it.
    EXPECT_LT(glm::length(at), 5.0f) << "beside the player's start";
  }
  // The debt is removed once it has been paid out, which is why the next level started below has
  // no reward pick-ups.
  EXPECT_EQ(world().FindFirst<OwedReward>(), nullptr);

  Start("FirstLevel");
  for (const HealthItems* item : world().FindAll<HealthItems>()) {
    EXPECT_NE(item->sceneObject().name(), "Reward Health Pick-up");
  }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, LevelMenusAt, ::testing::ValuesIn(kFrameTimes));

}  // namespace
}  // namespace frontend_test
