// The level-select screen: paging, locks and unlocks in the store, and the delayed start.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/LevelSelector.h"
#include "frontend/LoadingScreen.h"
#include "tests/frontend/MenuTestWorld.h"
#include "tests/support/TempFolder.h"

namespace frontend_test {
namespace {

// The keys of the saved player position. Starting a level deletes all four, while a refused start
// leaves them alone.
constexpr std::array<const char*, 4> kPositionKeys{"PlayerPosition_x", "PlayerPosition_y", "PlayerPosition_z",
                                                   "PlayerPosition_r"};

// A level-select screen of `levels` levels with every widget set, begun (one frame run).
struct SelectScreen {
  // `stored` fills the store before the selector exists, so its first frame already sees those
  // keys. Names run one ahead of the index: index 0 is called "Level 1".
  explicit SelectScreen(int levels, const std::function<void(engine::KeyValueStore&)>& stored = {}) {
    if (stored) {
      stored(game.store());
    }
    left = &game.Create("Left").AddComponent<engine::Button>();
    right = &game.Create("Right").AddComponent<engine::Button>();
    start = &game.Create("Start").AddComponent<engine::Button>();
    lock = &game.Create("Lock");
    name = &game.Create("Name").AddComponent<engine::Text>();
    selector = &game.Create("Level Select").AddComponent<LevelSelector>();
    selector->levelSprites.resize(static_cast<std::size_t>(levels));
    for (int i = 0; i < levels; ++i) {
      selector->levelNames.push_back("Level " + std::to_string(i + 1));
    }
    selector->leftButton = engine::Ref<engine::Button>(left);
    selector->rightButton = engine::Ref<engine::Button>(right);
    selector->startButton = engine::Ref<engine::Button>(start);
    selector->lockIcon = engine::Ref<engine::SceneObject>(lock);
    selector->levelNameText = engine::Ref<engine::Text>(name);
    game.Step();
  }

  void StorePositions() {
    for (const char* key : kPositionKeys) {
      game.store().SetFloat(key, 1.5f);
    }
  }
  // Gives 4 when the saved position is untouched and 0 when it has been deleted, so a partial
  // deletion shows up as a number in between.
  [[nodiscard]] int StoredPositions() {
    int count = 0;
    for (const char* key : kPositionKeys) {
      count += game.store().HasKey(key) ? 1 : 0;
    }
    return count;
  }

  // Owns the widgets that the pointers below refer to. They belong to the starting scene, so after
  // a switch the tests read the world and its log, or an object they kept across scenes.
  MenuTestWorld game;
  engine::Button* left = nullptr;
  engine::Button* right = nullptr;
  engine::Button* start = nullptr;
  engine::SceneObject* lock = nullptr;
  engine::Text* name = nullptr;
  LevelSelector* selector = nullptr;
};

// The key uses the zero-based index, so this opens the second level, the one named "Level 2".
void UnlockLevelOne(engine::KeyValueStore& store) {
  store.SetInt("Level_1", 1);
}

TEST(LevelSelectDisplay, AFreshInstallOpensLevelZeroAndLocksTheRestBehindTheIcon) {
  SelectScreen screen(3);
  struct Shown {
    bool lock, name, start;
  };
  // The fields are lock, name and start. An open level shows its name and can be started; a locked
  // one shows the icon instead.
  const std::array<Shown, 3> expected{{{false, true, true}, {true, false, false}, {true, false, false}}};
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    const Shown& shown = expected[static_cast<std::size_t>(level)];
    EXPECT_EQ(screen.selector->currentLevelIndex, level);
    EXPECT_EQ(screen.lock->activeFlag(), shown.lock);
    EXPECT_EQ(screen.name->sceneObject().activeFlag(), shown.name);
    EXPECT_EQ(screen.start->interactable(), shown.start);
    // The text is kept up to date even while the name's object is hidden by the lock.
    EXPECT_EQ(screen.name->text(), "Level " + std::to_string(level + 1));
    screen.selector->NextLevel();
  }
}

TEST(LevelSelectDisplay, OnlyTheStoredValueOneUnlocksAndOnlyItsOwnLevel) {
  SelectScreen screen(5, [](engine::KeyValueStore& store) {
    // Index 2 opens because its value is exactly 1. Index 3 holds 2 and stays locked, and index 0
    // is open without any key.
    store.SetInt("Level_2", 1);
    store.SetInt("Level_3", 2);
  });
  const std::array<bool, 5> unlocked{true, false, true, false, false};
  for (int level = 0; level < 5; ++level) {
    EXPECT_EQ(screen.selector->IsLevelUnlocked(level), unlocked[static_cast<std::size_t>(level)]) << level;
  }
  // Two steps lead from index 0 to the unlocked index 2, where the widgets must agree with
  // IsLevelUnlocked.
  screen.selector->NextLevel();
  screen.selector->NextLevel();
  EXPECT_FALSE(screen.lock->activeFlag());
  EXPECT_TRUE(screen.start->interactable());
}

TEST(LevelSelectDisplay, PagingStopsAtBothEndsAndTheButtonsSaySo) {
  struct Case {
    int levels;
    int nextPresses;
    int previousPresses;
    int expectedIndex;
    bool leftOn, rightOn;
  };
  // Presses beyond an end are ignored, not saved up or wrapped around. With three levels, five
  // presses of next stop at index 2, and one next followed by four previous ends at 0. A single
  // level leaves both buttons off.
  const Case cases[] = {
      {1, 0, 0, 0, false, false}, {1, 3, 0, 0, false, false}, {3, 0, 0, 0, false, true},
      {3, 1, 0, 1, true, true},   {3, 2, 0, 2, true, false},  {3, 5, 0, 2, true, false},
      {3, 2, 1, 1, true, true},   {3, 1, 4, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.levels << " levels, " << c.nextPresses << " next, "
                                      << c.previousPresses << " previous");
    SelectScreen screen(c.levels);
    for (int i = 0; i < c.nextPresses; ++i) {
      screen.selector->NextLevel();
    }
    for (int i = 0; i < c.previousPresses; ++i) {
      screen.selector->PreviousLevel();
    }
    EXPECT_EQ(screen.selector->currentLevelIndex, c.expectedIndex);
    EXPECT_EQ(screen.left->interactable(), c.leftOn);
    EXPECT_EQ(screen.right->interactable(), c.rightOn);
  }
}

TEST(LevelSelectStart, ALockedLevelNeitherLoadsNorTouchesThePositionKeys) {
  SelectScreen screen(3);
  screen.StorePositions();
  screen.selector->NextLevel();
  screen.selector->LoadSelectedLevel();
  // Six seconds outlast the five-second delay of a real start, so a load that was only late would
  // be noticed.
  screen.game.StepSeconds(6);
  EXPECT_EQ(screen.StoredPositions(), 4);
  // The starting scene has build index -1, so this value means that no switch took place.
  EXPECT_EQ(screen.game.world().activeScene().buildIndex(), -1);
}

class LevelSelectStartAt : public ::testing::TestWithParam<float> {};

TEST_P(LevelSelectStartAt, StartingLevelOneLoadsBuildIndexThreeAfterFiveSecondsAndForgetsThePosition) {
  const float frameTime = GetParam();
  // Level 1 has to be unlocked first, because LoadSelectedLevel does nothing for a locked one.
  SelectScreen screen(3, UnlockLevelOne);
  screen.StorePositions();
  screen.selector->NextLevel();
  screen.selector->LoadSelectedLevel();
  EXPECT_EQ(screen.StoredPositions(), 0) << "deleted at once, before the load begins";
  // Just short of the five seconds, so neither the switch nor the first progress message may have
  // come yet.
  screen.game.StepSeconds(4.9f, frameTime);
  EXPECT_EQ(screen.game.world().activeScene().buildIndex(), -1);
  EXPECT_EQ(screen.game.Logged("0"), 0);
  // Brings the total to 5.1 s. The three extra frames leave time for the load to begin, report its
  // progress and switch, at either frame rate.
  screen.game.StepSeconds(0.2f + 3 * frameTime, frameTime);
  EXPECT_EQ(screen.game.world().activeScene().buildIndex(), 3);
  EXPECT_EQ(screen.game.Showing(), "LevelB");
  EXPECT_EQ(screen.game.Logged("0"), 1) << "the progress of the frame the load began";
  EXPECT_EQ(screen.game.Logged("1"), 1) << "the progress once loaded, before the switch";
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, LevelSelectStartAt, ::testing::Values(1.0f / 30, 1.0f / 60));

TEST(LevelSelectStart, APausedClockHoldsTheStartUntilPlayResumes) {
  SelectScreen screen(3);
  screen.selector->LoadSelectedLevel();
  screen.game.StepSeconds(2);
  screen.game.world().clock().SetTimeScale(0);
  // The wait runs on the scaled clock, so these ten seconds do not count. The 2 s before the pause
  // and 2.9 s after it make 4.9, and the last 0.2 s cross the five-second mark.
  screen.game.StepSeconds(10);
  EXPECT_EQ(screen.game.world().activeScene().buildIndex(), -1);
  screen.game.world().clock().SetTimeScale(1);
  screen.game.StepSeconds(2.9f);
  EXPECT_EQ(screen.game.world().activeScene().buildIndex(), -1);
  screen.game.StepSeconds(0.2f);
  EXPECT_EQ(screen.game.Showing(), "LevelA");
}

TEST(LevelSelectStart, TheLoadingScreenShowsFromThePressAndFillsBeforeTheSwitch) {
  SelectScreen screen(3);
  engine::SceneObject& panel = screen.game.Create("Loading");
  auto& loading = panel.AddComponent<LoadingScreen>();
  engine::SceneObject& percent = screen.game.Create("Percent");
  // As a child of the panel, the text goes with it when the panel is kept across the switch.
  percent.transform().SetParent(&panel.transform(), false);
  loading.progressText = engine::Ref<engine::Text>(&percent.AddComponent<engine::Text>());
  // Hidden to begin with, so that being active later is the work of LoadSelectedLevel.
  panel.SetActive(false);
  screen.game.world().KeepAcrossScenes(panel);  // to be read after the switch
  screen.selector->loadingScreen = engine::Ref<LoadingScreen>(&loading);
  screen.selector->LoadSelectedLevel();
  EXPECT_TRUE(panel.activeFlag());
  EXPECT_EQ(loading.progressText->text(), "0 %");
  screen.game.StepSeconds(5.1f);
  EXPECT_EQ(screen.game.Showing(), "LevelA");
  // The screen stops updating with the switch at the latest, so the full percentage must have been
  // written before it.
  EXPECT_EQ(loading.progressText->text(), "100 %");
}

TEST(LevelSelectStart, ASecondPressWhileStartingLoadsOnlyOnce) {
  SelectScreen screen(3);
  screen.selector->LoadSelectedLevel();
  screen.game.StepSeconds(1);
  screen.selector->LoadSelectedLevel();
  // Six seconds in all, one past the moment when the first press is due to load. The second press
  // must not add another "1", the message of a finished load.
  screen.game.StepSeconds(5);
  EXPECT_EQ(screen.game.Logged("1"), 1);
}

TEST(LevelUnlock, UnlockLevelReachesTheFileAtOnce) {
  varnhold_app::test::TempFolder folder;
  SelectScreen screen(3);
  screen.game.store().Open(folder.path());
  screen.selector->UnlockLevel(2);

  // A second world opens the same folder while the first is still running, so the value must
  // already be in the file and cannot come from saving at shutdown.
  MenuTestWorld reader;
  reader.store().Open(folder.path());
  EXPECT_EQ(reader.store().GetInt("Level_2"), 1);
  EXPECT_FALSE(reader.store().HasKey("Level_1"));
}

}  // namespace
}  // namespace frontend_test
