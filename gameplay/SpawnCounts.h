#pragma once

#include <algorithm>

#include "engine/core/WorldSystem.h"

namespace engine {
class World;
}

// What the spawners of a run have done, kept by the world across scene loads so that a run's
// summary can tell it: enemies spawned and killed, the most of one spawner's enemies alive at
// once, items spawned and despawned.
class SpawnCounts final : public engine::WorldSystem {
 public:
  explicit SpawnCounts(engine::World& /*world*/) {}

  void EnemySpawned(int aliveNow) {
    ++enemiesSpawned_;
    mostEnemiesAlive_ = std::max(mostEnemiesAlive_, aliveNow);
  }
  void EnemyKilled() { ++enemiesKilled_; }
  void ItemSpawned() { ++itemsSpawned_; }
  void ItemDespawned() { ++itemsDespawned_; }

  [[nodiscard]] int enemiesSpawned() const { return enemiesSpawned_; }
  [[nodiscard]] int enemiesKilled() const { return enemiesKilled_; }
  [[nodiscard]] int mostEnemiesAlive() const { return mostEnemiesAlive_; }
  [[nodiscard]] int itemsSpawned() const { return itemsSpawned_; }
  [[nodiscard]] int itemsDespawned() const { return itemsDespawned_; }

 private:
  int enemiesSpawned_ = 0;
  int enemiesKilled_ = 0;
  int mostEnemiesAlive_ = 0;
  int itemsSpawned_ = 0;
  int itemsDespawned_ = 0;
};
