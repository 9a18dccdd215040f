/*
 * Formats the closing line as space-separated key=value pairs, from the world's clock, the
 * caller's error count and, if present, the spawn counts.
 */
#include "app/Summary.h"

#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "gameplay/ItemSpawn.h"
#include "gameplay/SpawnCounts.h"

namespace varnhold_app {
namespace {

// An entry in activeItems can be empty; only those that still refer to an item count.
int ItemsStillThere(const engine::World& world) {
  int present = 0;
  for (const ItemSpawn* spawner : world.FindAll<ItemSpawn>(true)) {
    for (const auto& item : spawner->activeItems()) {
      present += item ? 1 : 0;
    }
  }
  return present;
}

// What the level's spawners did, when it has any: an item that is neither there nor despawned
// was picked up.
std::string SpawnerCounts(const engine::World& world) {
  const SpawnCounts* counts = world.FindSystem<SpawnCounts>();
  if (counts == nullptr) {
    return {};
  }
  // With 10 spawned, 3 despawned and 2 still there, 5 were picked up.
  const int pickedUp = counts->itemsSpawned() - counts->itemsDespawned() - ItemsStillThere(world);
  char line[256];
  // The labels take about 100 characters and six ints at most 11 each, so the buffer holds the
  // longest line.
  std::snprintf(
      line, sizeof line,
      " enemies_spawned=%d enemies_killed=%d most_enemies_alive=%d items_spawned=%d items_picked_up=%d "
      "items_despawned=%d",
      counts->enemiesSpawned(), counts->enemiesKilled(), counts->mostEnemiesAlive(), counts->itemsSpawned(),
      pickedUp, counts->itemsDespawned());
  return line;
}

}  // namespace

std::string Summary(const engine::World& world, int errorsLogged) {
  char line[256];
  std::snprintf(line, sizeof line, "varnhold: frames=%lld game_time=%.2fs errors=%d",
                static_cast<long long>(world.clock().frameCount()), world.clock().time(), errorsLogged);
  // The counts begin with their own space, or are empty, so no separator is needed here.
  return line + SpawnerCounts(world);
}

}  // namespace varnhold_app
