#pragma once

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Health;

// Keeps a level populated: every spawnInterval seconds, while fewer than maxEnemies of its own
// are alive, it copies a random template at spawnPoint. It hears every enemy death while enabled
// and frees the place of those it spawned; an enemy that leaves without dying keeps its place.
// It lives with the enemies because it hears their Health; gameplay stays below both.
class EnemySpawn : public engine::Component {
 public:
  std::vector<engine::AssetRef<engine::SceneObject>> enemyPrefabs;
  float spawnInterval = 5;  // seconds, > 0: between spawn attempts
  engine::Ref<engine::SceneObject> spawnPoint;
  int maxEnemies = 10;  // most of this spawner's enemies alive at once

  [[nodiscard]] const std::vector<engine::Ref<engine::SceneObject>>& activeEnemies() const {
    return activeEnemies_;
  }

  void SpawnRandomEnemy();
  void OnEnemyDiedHandler(Health& enemy);

  static void Reflect(engine::TypeBuilder<EnemySpawn>& type);

  void OnBegin() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  engine::Routine SpawnEnemyRoutine();
  [[nodiscard]] bool CanSpawn() const;

  std::vector<engine::Ref<engine::SceneObject>> activeEnemies_;
};
