// The pause and settings menu: pausing time, sounds and videos, leaving by build index on game
// time, and quitting.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/VideoPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/input/InputManager.h"
#include "frontend/SettingsMenu.h"
#include "gameplay/GameManagerScore.h"
#include "tests/frontend/MenuTestWorld.h"

namespace frontend_test {
namespace {

// Counts the seconds of a routine that waits one second at a time.
class Ticker : public engine::Component {
 public:
  int ticks = 0;
  void OnBegin() override { StartRoutine(Tick()); }
  // The loop has no end of its own. It hands control back at each wait, so the count grows by one
  // per second of game time and stands still when that time does.
  engine::Routine Tick() {
    while (true) {
      co_await engine::Seconds{1};
      ++ticks;
    }
  }
};

struct Level {
  // The three ways out get different build indices of the fixture: 3 is LevelB, 2 is LevelA and 0
  // is Menu. The scene that is showing then tells which way was taken. The step lets the menu
  // begin before a test uses it.
  Level() {
    menu = &game.Create("Menu").AddComponent<SettingsMenu>();
    menu->continues = 3;
    menu->restart = 2;
    menu->mainmenu = 0;
    game.Step();
  }
  MenuTestWorld game;
  SettingsMenu* menu = nullptr;
};

TEST(Pause, PausingTwiceStopsThenRestartsTimeRoutinesSoundsAndVideos) {
  Level level;
  auto& ticker = level.game.Create("Ticker").AddComponent<Ticker>();
  engine::SceneObject& media = level.game.Create("Media");
  auto& video = media.AddComponent<engine::VideoPlayer>();
  // Stops halfway through the second wait, so small rounding in the frame times cannot tip the
  // count either way.
  level.game.StepSeconds(1.5f);
  ASSERT_EQ(ticker.ticks, 1);
  ASSERT_TRUE(video.isPlaying());

  level.menu->Paused();
  EXPECT_TRUE(level.menu->paused);
  EXPECT_EQ(level.game.world().clock().timeScale(), 0);
  EXPECT_TRUE(video.isPaused());
  // Five seconds of frames at time scale 0 must not finish the wait that has half a second left.
  level.game.StepSeconds(5);
  EXPECT_EQ(ticker.ticks, 1);

  level.menu->Paused();
  EXPECT_FALSE(level.menu->paused);
  EXPECT_EQ(level.game.world().clock().timeScale(), 1);
  EXPECT_TRUE(video.isPlaying());
  // Game time is now 2.5 s in total, which makes two ticks. A wait that had run on during the
  // pause would have given more.
  level.game.StepSeconds(1);
  EXPECT_EQ(ticker.ticks, 2);
}

TEST(Pause, ResumingPlaysEveryVideoOfTheSceneAlsoOneStoppedBefore) {
  Level level;
  auto& stopped = level.game.Create("Stopped").AddComponent<engine::VideoPlayer>();
  level.game.Step();
  // Stopped by hand before the pause. Resuming does not remember this and plays the video all the
  // same.
  stopped.Stop();
  level.menu->Paused();
  level.menu->Paused();
  EXPECT_TRUE(stopped.isPlaying());
}

TEST(Pause, TheMenuFreesTheCursorWhenItBegins) {
  MenuTestWorld game;
  engine::Cursor& cursor = game.world().System<engine::InputManager>().cursor();
  // The cursor starts in the opposite state, so the checks below can pass only if the menu changed
  // both settings.
  cursor.SetLockState(engine::CursorMode::Captured);
  cursor.SetVisible(false);
  game.Create("Menu").AddComponent<SettingsMenu>();
  game.Step();
  EXPECT_EQ(cursor.cursorMode(), engine::CursorMode::Free);
  EXPECT_TRUE(cursor.visible());
}

// The parameter is the frame time in seconds, to show that the delay depends on elapsed time and
// not on the number of frames.
class LeaveAt : public ::testing::TestWithParam<float> {};

TEST_P(LeaveAt, EachWayOutLoadsItsBuildIndexFiveSecondsOfGameTimeLater) {
  const float frameTime = GetParam();
  struct Case {
    void (SettingsMenu::*leave)();
    std::string scene;
  };
  const Case cases[] = {{&SettingsMenu::Continue, "LevelB"},
                        {&SettingsMenu::Restart, "LevelA"},
                        {&SettingsMenu::MainMenu, "Menu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Level level;
    (level.menu->*c.leave)();
    level.game.StepSeconds(4.9f, frameTime);
    // The index is -1 as long as the test's own starting scene is active, since that one is not in
    // the build list.
    EXPECT_EQ(level.game.world().activeScene().buildIndex(), -1);
    // Completes the five seconds and adds three frames, for rounding and for the switch itself.
    level.game.StepSeconds(0.1f + 3 * frameTime, frameTime);
    EXPECT_EQ(level.game.Showing(), c.scene);
    EXPECT_EQ(level.game.Logged("1"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, LeaveAt, ::testing::Values(1.0f / 30, 1.0f / 60));

TEST(Leave, ARestartAskedWhilePausedWaitsForPlayThenFiveSecondsMore) {
  Level level;
  level.menu->Paused();
  level.menu->Restart();
  // Far longer than the delay, yet game time is stopped, so the countdown must not have moved.
  level.game.StepSeconds(30);
  EXPECT_EQ(level.game.world().activeScene().buildIndex(), -1);
  EXPECT_EQ(level.game.Logged("0"), 0);
  level.menu->Paused();
  // The five seconds count from the resume: 4.9 s is still too early and 5.1 s is enough.
  level.game.StepSeconds(4.9f);
  EXPECT_EQ(level.game.world().activeScene().buildIndex(), -1);
  level.game.StepSeconds(0.2f);
  EXPECT_EQ(level.game.Showing(), "LevelA");
}

TEST(Leave, TheFirstWayOutAskedDecidesWhereToGo) {
  Level level;
  level.menu->MainMenu();
  level.game.StepSeconds(1);
  // Asked one second into the first countdown. By the last check seven seconds have passed, enough
  // for either request, so showing Menu means that the second one was ignored.
  level.menu->Continue();
  level.game.StepSeconds(6);
  EXPECT_EQ(level.game.Showing(), "Menu");
}

TEST(LeaveScore, ContinueCarriesTheScoreAndTheOtherWaysOutForgetItAtOnce) {
  struct Case {
    void (SettingsMenu::*leave)();
    bool carried;
  };
  const Case cases[] = {
      {&SettingsMenu::Continue, true}, {&SettingsMenu::Restart, false}, {&SettingsMenu::MainMenu, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carried ? "continue" : "restart or main menu");
    MenuTestWorld game;
    game.store().SetInt("YourScore", 7);
    auto& score = game.Create("Score").AddComponent<GameManagerScore>();
    auto& menu = game.Create("Menu").AddComponent<SettingsMenu>();
    game.Step();
    // The test assigns no score to the menu, so the menu must have found it by itself during the
    // frame above.
    ASSERT_EQ(menu.gameScore.Get(), &score);
    score.AddScore();

    (menu.*c.leave)();
    // No frame is stepped after leaving: the score is saved or its key removed inside the call,
    // well before the scene changes.
    EXPECT_EQ(game.store().HasKey("YourScore"), c.carried);
    if (c.carried) {
      EXPECT_EQ(game.store().GetInt("YourScore"), score.Score());
    }
    // A second way out asked meanwhile neither leaves elsewhere nor touches the score.
    game.store().SetInt("YourScore", 1);
    // Restart as a first request removes the key, as the second case shows. The 1 surviving here
    // proves that a later request returns without that side effect.
    menu.Restart();
    EXPECT_EQ(game.store().GetInt("YourScore"), 1);
  }
}

TEST(Quit, QuitAsksTheApplicationToEndAndLogsQuit) {
  Level level;
  level.menu->Quit();
  // Quitting only sets a request flag, so the test process goes on and can read it.
  EXPECT_TRUE(level.game.world().application().quitRequested);
  EXPECT_EQ(level.game.Logged("Quit"), 1);
}

}  // namespace
}  // namespace frontend_test
