/*
 * Runs the soak for two minutes of game time at two frame rates and checks that enemies are
 * spawned, killed and replaced within their maximum, without errors. It then checks that the text
 * summary reports the same counts as the world's own counter.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Summary.h"
#include "engine/core/World.h"
#include "gameplay/SpawnCounts.h"
#include "tests/enemies/SpawnSoak.h"
#include "tests/support/TestWorld.h"

namespace enemy_test {
namespace {

// Two minutes of the arena's spawners at work; the ten-minute run is the soak benchmark.
class ArenaSpawners : public ::testing::TestWithParam<float> {};

TEST_P(ArenaSpawners, KeepTheLevelFullWithoutEverPassingTheirMaximum) {
  // The fixed seed gives both frame rates the same starting point.
  SpawnSoak soak(engine::testing::TestWorld::DefaultContentRoot(), 11);
  soak.Run(120, GetParam());
  const SoakFigures& figures = soak.figures();
  const SpawnCounts& counts = soak.world().System<SpawnCounts>();
  EXPECT_GT(figures.maxEnemies, 0);
  EXPECT_LE(figures.mostAlive, figures.maxEnemies);
  EXPECT_GE(counts.enemiesSpawned(), figures.maxEnemies);
  EXPECT_GT(counts.enemiesKilled(), 0);
  // More spawns than one spawner's maximum are required here, on top of the equality allowed
  // above.
  EXPECT_GT(counts.enemiesSpawned(), figures.maxEnemies) << "killed enemies are replaced";
  EXPECT_GT(counts.itemsSpawned(), 0);
  EXPECT_GT(counts.itemsDespawned(), 0);
  EXPECT_EQ(figures.errors, 0);

  const std::string summary = varnhold_app::Summary(soak.world(), 0);
  // Each entry is a whole key and value, so a right number under the wrong name still fails.
  for (const std::string& count : {"enemies_spawned=" + std::to_string(counts.enemiesSpawned()),
                                   "enemies_killed=" + std::to_string(counts.enemiesKilled()),
                                   "most_enemies_alive=" + std::to_string(counts.mostEnemiesAlive()),
                                   "items_despawned=" + std::to_string(counts.itemsDespawned())}) {
    EXPECT_NE(summary.find(count), std::string::npos) << summary;
  }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, ArenaSpawners, ::testing::Values(1.0f / 30.0f, 1.0f / 60.0f));

}  // namespace
}  // namespace enemy_test
