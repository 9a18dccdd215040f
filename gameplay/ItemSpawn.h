#pragma once

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Refills a level's pick-ups: every spawnInterval seconds it forgets the items that have gone
// (picked up, despawned) and copies random templates at spawnPoints, one a frame, until maxItems
// are there again. A gone item keeps its place until that refill.
class ItemSpawn : public engine::Component {
 public:
  std::vector<engine::AssetRef<engine::SceneObject>> itemPrefabs;
  float spawnInterval = 5;                       // seconds, > 0: between refills
  engine::Ref<engine::SceneObject> spawnPoints;  // one point, whatever the name says
  int maxItems = 10;                             // most of this spawner's items present at once

  [[nodiscard]] const std::vector<engine::Ref<engine::SceneObject>>& activeItems() const {
    return activeItems_;
  }

  void SpawnRandomItem();
  // For editor-bound events; the refill does not wait for it.
  void OnItemDestroyedHandler(engine::SceneObject* item);

  static void Reflect(engine::TypeBuilder<ItemSpawn>& type);

  void OnBegin() override;

 private:
  engine::Routine SpawnItemRoutine();
  [[nodiscard]] bool IsFull() const;
  void LogCount(const char* what) const;

  std::vector<engine::Ref<engine::SceneObject>> activeItems_;
};
