/*
 * Loads the second and third levels into headless worlds, through the same type catalogue and
 * platform wiring as the application, and plays them with simulated time and input. Level owns one
 * world with one loaded scene and answers questions about it. LevelAt runs its tests on both
 * levels at two frame rates, while FoundryAt plays the third level and also drives the player. The
 * difficulty test loads the two levels one after the other and compares plain counts taken before
 * any play. The tests read the live scene, so what they find depends on how much time they have
 * stepped.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "app/AppWiring.h"
#include "app/TypeCatalogue.h"
#include "enemies/EnemyQuota.h"
#include "enemies/Health.h"
#include "enemies/TrainingDummy.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputSimulation.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/ui/Text.h"
#include "frontend/LevelEndPanels.h"
#include "frontend/LevelGoal.h"
#include "frontend/LevelSelector.h"
#include "frontend/MenuPanel.h"
#include "gameplay/CountdownTimer.h"
#include "player/VHPlayerContext.h"
#include "player/VHThirdPersonController.h"
#include "tests/support/TestWorld.h"
#include "weapons/VHPlayerInventory.h"

namespace scenes_test {
namespace {

// The case names below tell these two apart by the threshold 0.02: 1/30 is about 0.033 and 1/60
// about 0.017. A third rate would share a name with one of them, and GoogleTest refuses duplicate
// case names.
constexpr float kFrameTimes[] = {1.0f / 30.0f, 1.0f / 60.0f};

// The levels after the first, as the game starts them, each with the build index its goal unlocks.
struct PlayableLevel {
  const char* scene;
  int unlocks;  // -1: the last level unlocks nothing
};
// The index 2 makes the quota test expect level 2 open and level 3 still locked; -1 skips both of
// those checks.
constexpr PlayableLevel kLevels[] = {{"SecondLevel", 2}, {"ThirdLevel", -1}};

// One world with one scene loaded. The lookups search the scene anew on each call, so enemies
// spawned since the last call are found too.
class Level {
 public:
  // The catalogue and the platform go in before the scene is requested, because its objects are
  // built from what they register.
  explicit Level(const std::string& scene) {
    varnhold_app::RegisterCatalogue(world());
    varnhold_app::InstallPlatform(world());
    world().System<engine::SceneSwitcher>().LoadScene(scene);
    // The argument is the length of the frame, not a number of frames. One frame runs and makes
    // the switch while no game time passes, so tests measure from the level's first moment.
    world().Step(0);  // the switch happens at the end of a frame
  }

  engine::World& world() { return test.world(); }
  engine::testing::TestWorld& testWorld() { return test; }

  template <typename T>
  T& Only() {
    // Takes the first match without checking that it is the sole one. A missing component throws,
    // which GoogleTest reports as a failure of the running test, so callers can use the reference
    // without a check.
    T* found = world().FindFirst<T>();
    if (found == nullptr) {
      throw std::runtime_error(std::string("the level has no ") + typeid(T).name());
    }
    return *found;
  }

  // Every enemy still alive, placed or spawned, dealt its whole health as a shot would.
  int DefeatLivingEnemies() {
    int defeated = 0;
    for (Health* health : world().FindAll<Health>()) {
      // The health test skips the dead whose objects are still in the scene, so a later round
      // neither hits nor counts them again.
      if (health->sceneObject().tag() == "Enemy" && health->CurrrentHealth > 0) {
        health->ApplyDamage(health->CurrrentHealth);
        ++defeated;
      }
    }
    return defeated;
  }

  [[nodiscard]] int LivingEnemies() {
    int alive = 0;
    for (Health* health : world().FindAll<Health>()) {
      // The conditional binds more loosely than &&, so the whole condition picks 1 or 0. It is the
      // same filter as in DefeatLivingEnemies.
      alive += health->sceneObject().tag() == "Enemy" && health->CurrrentHealth > 0 ? 1 : 0;
    }
    return alive;
  }

  void ExpectNoError() {
    // The capture is created before the world, so errors logged while the scene was loading count
    // as well.
    for (const engine::LogLine& line : test.log().Lines()) {
      EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
  }

 private:
  engine::testing::TestWorld test;
};

// GoogleTest builds a new fixture for each case, so every test starts with a freshly loaded level
// and nothing carries over.
class LevelAt : public ::testing::TestWithParam<std::tuple<PlayableLevel, float>> {
 protected:
  LevelAt() : level(std::get<0>(GetParam()).scene) {}

  void StepSeconds(float seconds) { level.testWorld().StepSeconds(seconds, std::get<1>(GetParam())); }

  Level level;
};

// For the second level at 1/30 s this gives "SecondLevelAt30". GoogleTest accepts letters, digits
// and underscores here, so a scene name with a space or a dash would not do.
std::string CaseName(const ::testing::TestParamInfo<LevelAt::ParamType>& info) {
  return std::string(std::get<0>(info.param).scene) + (std::get<1>(info.param) > 0.02f ? "At30" : "At60");
}

TEST_P(LevelAt, ItsNavigationMeshReachesEveryLinkFromThePlayersStart) {
  const auto& navigation = level.world().System<engine::NavigationSystem>();
  const engine::NavMesh* mesh = navigation.meshOfActiveScene();
  ASSERT_NE(mesh, nullptr);
  const std::vector<engine::NavLink*> links = level.world().FindAll<engine::NavLink>();
  ASSERT_GE(links.size(), 4u) << "gaps and ledges for the jumpers";
  // Comparing the counts finds a link that was placed but not joined to the mesh; the paths below
  // then check that the joined ones can be reached.
  EXPECT_EQ(mesh->ConnectedLinks().size(), links.size()) << "a link end off the mesh joins nothing";
  const engine::Vector3 start = level.world().FindByTag("Player")->transform().position();
  for (const engine::NavLink* link : links) {
    // Both ends are tried, since a link may touch reachable ground at one end and an island at the
    // other. The status is checked besides the return value, because the test wants a path that is
    // Complete and not merely some path.
    for (const engine::Vector3& end : {link->startPosition(), link->endPosition()}) {
      engine::NavMeshPath path;
      EXPECT_TRUE(navigation.PlanPath(start, end, path));
      EXPECT_EQ(path.status, engine::PathStatus::Complete) << link->sceneObject().name();
    }
  }
}

TEST_P(LevelAt, DefeatingTheQuotaCompletesTheLevelAndUnlocksTheNext) {
  const PlayableLevel& shape = std::get<0>(GetParam());
  EnemyQuota& quota = level.Only<EnemyQuota>();
  LevelGoal& goal = level.Only<LevelGoal>();
  LevelEndPanels& endings = level.Only<LevelEndPanels>();
  StepSeconds(5);  // through the start countdown: 3, 2, 1, BEGIN
  ASSERT_TRUE(level.Only<CountdownTimer>().counting());
  EXPECT_EQ(quota.counterText->text(), "ENEMIES LEFT " + std::to_string(quota.enemiesToDefeat));
  // With more to defeat than the level has alive at this point, clearing the placed enemies cannot
  // be enough and the loop below has to wait for spawned ones.
  ASSERT_GT(quota.enemiesToDefeat, level.LivingEnemies()) << "the spawner must be part of the goal";

  float waited = 0;
  // Each round defeats whoever is alive, then gives the level half a second to count them and
  // spawn more. The limit of 120 s, or 240 rounds, turns a spawner that stops early into a failed
  // assertion instead of an endless loop.
  while (quota.remaining() > 0 && waited < 120) {
    // The goal must not complete early: it is checked in each round that begins with enemies still
    // owed.
    EXPECT_FALSE(goal.isCompleted) << quota.remaining() << " still to go";
    level.DefeatLivingEnemies();
    StepSeconds(0.5f);
    waited += 0.5f;
  }
  ASSERT_EQ(quota.remaining(), 0) << "defeated " << quota.defeated() << " in " << waited << " s";
  EXPECT_TRUE(goal.isCompleted);
  EXPECT_TRUE(endings.IsShowing());
  EXPECT_TRUE(endings.levelComplete->sceneObject().activeInTree())
      << "the level complete panel, not another ending";
  EXPECT_FALSE(level.Only<CountdownTimer>().counting()) << "the clock stops with the level won";
  EXPECT_EQ(quota.counterText->text(), "ALL ENEMIES DEFEATED");
  // For the second level this checks that index 2 is open and index 3 is not, so winning opens one
  // level and not the rest.
  if (shape.unlocks >= 0) {
    EXPECT_TRUE(level.Only<LevelSelector>().IsLevelUnlocked(shape.unlocks));
    EXPECT_FALSE(level.Only<LevelSelector>().IsLevelUnlocked(shape.unlocks + 1));
  }
  level.ExpectNoError();
}

TEST_P(LevelAt, HasNoTrainingDummyThatBelongsToTheFirstLevelsYard) {
  EXPECT_EQ(level.world().FindFirst<TrainingDummy>(), nullptr);
  // A Health on an object with another tag would be passed over by DefeatLivingEnemies and
  // LivingEnemies, so this also guards their counts.
  for (const Health* health : level.world().FindAll<Health>()) {
    EXPECT_EQ(health->sceneObject().tag(), "Enemy") << health->sceneObject().name();
  }
}

TEST_P(LevelAt, TheClockShowsTheLevelsOwnLimitThroughTheStartCountdown) {
  const CountdownTimer& clock = level.Only<CountdownTimer>();
  // The limit is cut to whole seconds and split into minutes and seconds: 150 would read "02:30".
  // The expected text comes from the level's own value, so retuning the limit does not break the
  // test.
  const int limit = static_cast<int>(clock.countdownDuration);
  char expected[16];
  std::snprintf(expected, sizeof expected, "%02d:%02d", limit / 60, limit % 60);
  // Looks after 1, 2 and 3 seconds. The text must stay at the full limit while the clock is not
  // yet counting.
  for (int second = 0; second < 3; ++second) {
    StepSeconds(1);
    ASSERT_FALSE(clock.counting()) << "still counting down to the start";
    EXPECT_EQ(clock.countdownText->text(), expected) << "after " << second + 1 << " s";
  }
}

TEST_P(LevelAt, NinetySecondsWithAnIdlePlayerLogNoError) {
  StepSeconds(90);
  level.ExpectNoError();
  // Time alone must not win the level, since nobody has defeated anything.
  EXPECT_FALSE(level.Only<LevelGoal>().isCompleted);
}

// Combine pairs two levels with two frame times, so each LevelAt test runs four times.
INSTANTIATE_TEST_SUITE_P(Shipped, LevelAt,
                         ::testing::Combine(::testing::ValuesIn(kLevels), ::testing::ValuesIn(kFrameTimes)),
                         CaseName);

std::string FrameTimeName(const ::testing::TestParamInfo<float>& info) {
  return info.param > 0.02f ? "At30" : "At60";
}

// The scene is fixed here and the frame time is the whole parameter, because these tests rely on
// the third level's own layout and names.
class FoundryAt : public ::testing::TestWithParam<float> {
 protected:
  FoundryAt() : level("ThirdLevel") {}

  void StepSeconds(float seconds) { level.testWorld().StepSeconds(seconds, GetParam()); }
  engine::InputSimulation& input() { return level.world().System<engine::InputManager>().simulation(); }
  // Holds one movement axis fully over for `seconds`, as a key held down would.
  void Walk(const char* axis, float value, float seconds) {
    input().SetAxis(axis, value);
    StepSeconds(seconds);
    // Simulated input stays as it was set, so without this the next leg would go diagonally.
    input().SetAxis(axis, 0);
  }
  Varnhold::ThirdPersonController::VHThirdPersonController& player() {
    return level.Only<Varnhold::ThirdPersonController::VHThirdPersonController>();
  }

  Level level;
};

TEST_P(FoundryAt, ThePlacedBrawlersReachAnIdlePlayerOneByOne) {
  const engine::Vector3 start = player().transform().position();
  std::vector<engine::SceneObject*> brawlers;
  for (engine::SceneObject* object : level.world().FindAllByTag("Enemy")) {
    // The trailing space in the prefix is part of the match: the name must go on after the word.
    if (object->name().starts_with("Brawler ")) {
      brawlers.push_back(object);
    }
  }
  ASSERT_EQ(brawlers.size(), 3u);
  std::vector<float> arrivals;
  // Steps one frame at a time so that arrivals are dated to the frame. The time noted is that of
  // the frame's beginning, which shifts all arrivals alike and leaves the gaps between them right.
  for (float time = 0; time < 30 && arrivals.size() < brawlers.size(); time += GetParam()) {
    StepSeconds(GetParam());
    // A reference to the pointer, so that an arrived brawler can be cleared in place. It is then
    // not counted twice, and the size of the vector, which the outer loop compares with, stays at
    // three.
    for (engine::SceneObject*& brawler : brawlers) {
      if (brawler != nullptr && glm::distance(brawler->transform().position(), start) < 4) {
        arrivals.push_back(time);
        brawler = nullptr;
      }
    }
  }
  ASSERT_EQ(arrivals.size(), 3u) << "each brawler comes for the player";
  // The first comes alone, long enough before the others to be dealt with; the other two are not
  // upon the player in the same moment either.
  EXPECT_GE(arrivals[1] - arrivals[0], 3.0f) << arrivals[0] << " s, then " << arrivals[1] << " s";
  EXPECT_GE(arrivals[2] - arrivals[1], 1.0f) << arrivals[1] << " s, then " << arrivals[2] << " s";
}

TEST_P(FoundryAt, APlayerOnTheGroundFloorWalksUpTheRampAndTakesTheRiflesRoundsOffTheMiddleCatwalk) {
  // The durations of the legs below are tuned to the level's layout and the player's speed; a
  // change to either can make this route miss the ramp or the catwalk.
  StepSeconds(0.5f);
  Walk("Vertical", 1, 4.5f);      // north along the start's line, past the mould
  Walk("Horizontal", -1, 1.25f);  // west to the foot of the ramp
  Walk("Vertical", 1, 1.5f);      // up it
  // The button is down for a single frame, like a tap, and the wait afterwards gives the pickup
  // time to finish.
  input().SetButton("Interaction", true);
  StepSeconds(GetParam());
  input().SetButton("Interaction", false);
  StepSeconds(1.4f);
  EXPECT_NEAR(player().transform().position().y, 1.0f, 0.05f) << "on the catwalk";
  EXPECT_EQ(player().Context().Inventory().GetAmmo("Rifle Rounds"), 30);
}

INSTANTIATE_TEST_SUITE_P(Shipped, FoundryAt, ::testing::ValuesIn(kFrameTimes), FrameTimeName);

// What a level hands the player against what it throws at them, counted from the loaded scene.
struct Difficulty {
  int placedEnemies = 0;
  int quota = 0;
  float timeLimit = 0;
  int ammunition = 0;
};

// Returns plain numbers because the level and its world are destroyed at the end of this function.
// Nothing is stepped after loading, so the living enemies are those placed in the scene.
Difficulty DifficultyOf(const std::string& scene) {
  Level level(scene);
  Difficulty difficulty;
  difficulty.placedEnemies = level.LivingEnemies();
  difficulty.quota = level.Only<EnemyQuota>().enemiesToDefeat;
  difficulty.timeLimit = level.Only<CountdownTimer>().countdownDuration;
  // Counts the tagged objects lying in the level, not the rounds they hold.
  difficulty.ammunition = static_cast<int>(level.world().FindAllByTag("Ammo").size());
  return difficulty;
}

TEST(LevelDifficulty, TheThirdLevelHasMoreEnemiesLessTimeAndLessAmmunitionThanTheSecond) {
  const Difficulty second = DifficultyOf("SecondLevel");
  const Difficulty third = DifficultyOf("ThirdLevel");
  // The comparisons are strict, so levels tuned to equal values fail as well.
  EXPECT_GT(third.placedEnemies, second.placedEnemies);
  EXPECT_GT(third.quota, second.quota);
  EXPECT_LT(third.timeLimit, second.timeLimit);
  EXPECT_LT(third.ammunition, second.ammunition);
}

}  // namespace
}  // namespace scenes_test
