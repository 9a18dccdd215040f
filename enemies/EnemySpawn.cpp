/*
 * Runs a timed loop that copies templates into the world and keeps the copies in activeEnemies_,
 * whose size decides whether the next copy may be made. OnBegin checks the settings and starts the
 * loop; each pass asks CanSpawn and then SpawnRandomEnemy, which adds an entry. The death handler,
 * subscribed from OnEnabled to OnDisabled, takes the entry out again. SpawnCounts is told of both
 * changes.
 */
#include "enemies/EnemySpawn.h"

#include <algorithm>

#include "enemies/Health.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "gameplay/SpawnCounts.h"

void EnemySpawn::Reflect(engine::TypeBuilder<EnemySpawn>& type) {
  type.Name("EnemySpawn")
      .Field("enemyPrefabs", &EnemySpawn::enemyPrefabs)
      .Field("spawnInterval", &EnemySpawn::spawnInterval)
      .Field("spawnPoint", &EnemySpawn::spawnPoint)
      .Field("maxEnemies", &EnemySpawn::maxEnemies)
      .Working("activeEnemies", &EnemySpawn::activeEnemies);
}

void EnemySpawn::OnBegin() {
  if (enemyPrefabs.empty() || !spawnPoint || spawnInterval <= 0) {
    engine::Log::Error("EnemySpawn on " + sceneObject().HierarchyPath() +
                           " needs enemyPrefabs, a spawnPoint and a spawnInterval above 0: it spawns nothing",
                       this);
    // The loop is not started at all, so filling in the fields later does not begin timed
    // spawning.
    return;
  }
  StartRoutine(SpawnEnemyRoutine());
}

void EnemySpawn::OnEnabled() {
  Health::OnEnemyDied.Add(this, &EnemySpawn::OnEnemyDiedHandler);
}

// The event is static and outlives this component, so the handler has to be taken off with the
// same object and method that were added.
void EnemySpawn::OnDisabled() {
  Health::OnEnemyDied.Remove(this, &EnemySpawn::OnEnemyDiedHandler);
}

engine::Routine EnemySpawn::SpawnEnemyRoutine() {
  while (true) {
    // Read anew on each pass, so a changed interval applies from the next wait. The wait comes
    // first: with the default of 5 the first enemy appears after 5 seconds, not at once.
    auto interval = engine::Seconds{spawnInterval};
    co_await interval;
    if (CanSpawn()) {
      SpawnRandomEnemy();
    }
  }
}

bool EnemySpawn::CanSpawn() const {
  // Compared as signed numbers, so a negative maxEnemies allows no enemy; as an unsigned value it
  // would become a huge limit.
  return static_cast<int>(activeEnemies_.size()) < maxEnemies;
}

void EnemySpawn::SpawnRandomEnemy() {
  // Checked again because the method is public and can be called without the checks in OnBegin or
  // the loop.
  if (!CanSpawn() || enemyPrefabs.empty() || !spawnPoint) {
    return;
  }
  const int index = world().random().Range(0, static_cast<int>(enemyPrefabs.size()));
  const auto& prefab = enemyPrefabs[static_cast<std::size_t>(index)];
  // An empty slot uses up the attempt; no other template is tried in its place.
  if (!prefab) {
    return;
  }
  const engine::Transform& point = spawnPoint->transform();
  engine::SceneObject& enemy = engine::Instantiate(world(), *prefab, point.position(), point.rotation());
  activeEnemies_.emplace_back(enemy);
  // The place of an enemy is freed only through its Health's death event, so a copy without that
  // component could never give its place back.
  if (enemy.GetComponent<Health>() == nullptr) {
    enemy.AddComponent<Health>();
  }
  world().System<SpawnCounts>().EnemySpawned(static_cast<int>(activeEnemies_.size()));
}

void EnemySpawn::OnEnemyDiedHandler(Health& enemy) {
  const auto listed = std::find_if(activeEnemies_.begin(), activeEnemies_.end(),
                                   [&](const auto& active) { return active.Get() == &enemy.sceneObject(); });
  // The event reports enemies from everywhere; one that is not in this list was not spawned here
  // and must not be counted as killed.
  if (listed == activeEnemies_.end()) {
    return;
  }
  activeEnemies_.erase(listed);
  world().System<SpawnCounts>().EnemyKilled();
}
