#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/AppWiring.h"
#include "app/ComputerPlayer.h"
#include "app/TypeCatalogue.h"
#include "enemies/AI.h"
#include "enemies/AIGrubble.h"
#include "enemies/EnemySpawn.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "gameplay/PlayerHealth.h"
#include "tests/enemies/ArenaCrowd.h"
#include "tests/support/TestWorld.h"

namespace enemy_test {
namespace {

constexpr int kPerKind = 10;
constexpr float kRunSeconds = 60;
constexpr float kCaught = 3;  // metres: a brawler this near the player has caught up with it

// The arena as the app starts it with `--scene Arena --bot`, ten of each kind added.
class ArenaRunAt : public ::testing::TestWithParam<float> {
 protected:
  ArenaRunAt() {
    varnhold_app::RegisterCatalogue(world());
    varnhold_app::InstallPlatform(world());
    world().System<varnhold_app::ComputerPlayer>();
    world().System<engine::SceneSwitcher>().LoadScene("Arena");
    world().Step(0);
    player = world().FindFirst<PlayerHealth>();
    FillArena(world(), kPerKind);
  }

  engine::World& world() { return test.world(); }

  engine::testing::TestWorld test;
  PlayerHealth* player = nullptr;
};

TEST_P(ArenaRunAt, ASixtySecondFightKeepsEveryAgentOnTheMeshAndLogsNoError) {
  ASSERT_NE(player, nullptr);
  std::set<const AI*> chased;
  std::set<const AIGrubble*> caughtUp;
  int offMesh = 0;
  std::string firstOff;
  for (float elapsed = 0; elapsed < kRunSeconds; elapsed += GetParam()) {
    test.Step(1, GetParam());
    KeepPlayerAlive(*player);
    for (const engine::NavAgent* agent : world().FindAll<engine::NavAgent>()) {
      if (!agent->isOnNavMesh() && elapsed > 0.1f) {
        ++offMesh;
        firstOff =
            firstOff.empty() ? agent->sceneObject().name() + " at " + std::to_string(elapsed) : firstOff;
      }
    }
    for (const AI* patroller : world().FindAll<AI>()) {
      if (patroller->moveCondition == MoveCondition::Chase) {
        chased.insert(patroller);
      }
    }
    for (const AIGrubble* brawler : world().FindAll<AIGrubble>()) {
      if (brawler->distanceToTarget() > 0 && brawler->distanceToTarget() < kCaught) {
        caughtUp.insert(brawler);
      }
    }
  }
  EXPECT_EQ(offMesh, 0) << firstOff;
  EXPECT_EQ(world().FindAll<AI>().size(), kPerKind + 3u);
  // The arena's enemy spawner adds brawlers of its own over the minute.
  std::size_t spawnedBrawlers = 0;
  for (const EnemySpawn* spawner : world().FindAll<EnemySpawn>()) {
    for (const auto& enemy : spawner->activeEnemies()) {
      spawnedBrawlers += enemy && enemy->GetComponent<AIGrubble>() ? 1 : 0;
    }
  }
  // The computer player shoots a few of the placed brawlers dead; the crowd is still there.
  const std::size_t placedBrawlers = world().FindAll<AIGrubble>().size() - spawnedBrawlers;
  EXPECT_LE(placedBrawlers, kPerKind + 3u);
  EXPECT_GE(placedBrawlers, static_cast<std::size_t>(kPerKind));
  EXPECT_GE(chased.size(), 5u);
  EXPECT_GE(caughtUp.size(), 5u);
  EXPECT_EQ(test.log().CountLevel(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, ArenaRunAt, ::testing::Values(1.0f / 30.0f, 1.0f / 60.0f));

}  // namespace
}  // namespace enemy_test
