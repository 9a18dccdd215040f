/*
 * Plays a minute of game time in the arena scene with extra shooters and jumpers, at two frame
 * times, and checks agents, jumps, projectiles and the error log. The fixture loads the scene,
 * finds its player and adds the crowd. Each pass of the test loop then moves the player along its
 * tour, steps one frame and calls KeepPlayerAlive before it samples the world. Jumps are timed
 * with a map from each jumper in the air to the game time at which it was first seen there.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/AppWiring.h"
#include "app/TypeCatalogue.h"
#include "enemies/AIEnemy.h"
#include "enemies/AIShooter.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "gameplay/PlayerHealth.h"
#include "tests/enemies/ArenaCrowd.h"
#include "tests/enemies/ArenaSkirmish.h"
#include "tests/support/TestWorld.h"
#include "weapons/HitImpact.h"

namespace enemy_test {
namespace {

constexpr int kPerKind = 10;
constexpr float kRunSeconds = 60;
constexpr float kLongestJump = 2;  // seconds: the yard's longest link takes well under half a second

// The arena as the app starts it, ten shooters and ten jumpers more, the player on its tour.
class ArenaSkirmishAt : public ::testing::TestWithParam<float> {
 protected:
  ArenaSkirmishAt() {
    varnhold_app::RegisterCatalogue(world());
    varnhold_app::InstallPlatform(world());
    world().System<engine::SceneSwitcher>().LoadScene("Arena");
    world().Step(0);
    player = world().FindFirst<PlayerHealth>();
    // An ASSERT cannot end a test from a constructor, so a missing player only skips the crowd
    // here and the test body checks the pointer first.
    if (player) {
      AddShootersAndJumpers(world(), *player, kPerKind);
    }
  }

  engine::World& world() { return test.world(); }

  engine::testing::TestWorld test;
  PlayerHealth* player = nullptr;
};

TEST_P(ArenaSkirmishAt, AMinuteOfShotsAndJumpsKeepsEveryAgentOnTheMeshAndLogsNoError) {
  ASSERT_NE(player, nullptr);
  std::map<const AIEnemy*, double> jumpStarted;
  int jumps = 0;
  double longestJump = 0;
  std::size_t mostProjectiles = 0;
  int offMesh = 0;  // agent-frames
  std::string firstOff;
  for (float elapsed = 0; elapsed < kRunSeconds; elapsed += GetParam()) {
    // Needed before every step: it compares the stop for the current time with the one a frame
    // earlier, so a frame left out could miss a change of stop.
    FollowTour(world(), *player);
    test.Step(1, GetParam());
    KeepPlayerAlive(*player);
    const double now = world().clock().time();
    for (const engine::NavAgent* agent : world().FindAll<engine::NavAgent>()) {
      // At 1/30 s this passes over the frames that begin at 0, 0.033 and 0.067 s.
      if (!agent->isOnNavMesh() && elapsed > 0.1f) {
        ++offMesh;
        firstOff =
            firstOff.empty() ? agent->sceneObject().name() + " at " + std::to_string(elapsed) : firstOff;
      }
    }
    // A jump counts when it ends, measured from the first frame seen in the air to the first seen
    // down again.
    for (const AIEnemy* jumper : world().FindAll<AIEnemy>()) {
      const auto started = jumpStarted.find(jumper);
      if (jumper->IsJumping() && started == jumpStarted.end()) {
        jumpStarted.emplace(jumper, now);
      } else if (!jumper->IsJumping() && started != jumpStarted.end()) {
        ++jumps;
        longestJump = std::max(longestJump, now - started->second);
        jumpStarted.erase(started);
      }
    }
    mostProjectiles = std::max(mostProjectiles, world().FindAll<HitImpact>().size());
  }
  EXPECT_EQ(offMesh, 0) << firstOff;
  // The sums take three shooters and four jumpers from the scene itself, so 13 and 14 must still
  // exist after the minute.
  EXPECT_EQ(world().FindAll<AIShooter>().size(), kPerKind + 3u);
  EXPECT_EQ(world().FindAll<AIEnemy>().size(), kPerKind + 4u);
  EXPECT_GE(jumps, 5) << "links crossed";
  EXPECT_LT(longestJump, kLongestJump);
  // Jumps still under way at the end are not in longestJump, so they are measured here.
  for (const auto& [jumper, since] : jumpStarted) {
    EXPECT_LT(world().clock().time() - since, kLongestJump) << jumper->sceneObject().name() << " never lands";
  }
  EXPECT_GE(mostProjectiles, 3u) << "projectiles in flight at once";
  EXPECT_EQ(test.log().CountLevel(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, ArenaSkirmishAt, ::testing::Values(1.0f / 30.0f, 1.0f / 60.0f));

}  // namespace
}  // namespace enemy_test
