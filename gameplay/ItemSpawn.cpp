/*
 * Keeps a spawner's items topped up from one endless routine, started only if the content is
 * usable. The list of references is the shared state: spawning adds to it, each refill drops the
 * entries whose objects are gone, and OnItemDestroyedHandler can take one out sooner. Its size,
 * measured against maxItems, decides how many copies a refill makes.
 */
#include "gameplay/ItemSpawn.h"

#include <algorithm>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "gameplay/SpawnCounts.h"

void ItemSpawn::Reflect(engine::TypeBuilder<ItemSpawn>& type) {
  type.Name("ItemSpawn")
      .Field("itemPrefabs", &ItemSpawn::itemPrefabs)
      .Field("spawnInterval", &ItemSpawn::spawnInterval)
      .Field("spawnPoints", &ItemSpawn::spawnPoints)
      .Field("maxItems", &ItemSpawn::maxItems)
      .Working("activeItems", &ItemSpawn::activeItems)
      .Operation("OnItemDestroyedHandler", &ItemSpawn::OnItemDestroyedHandler);
}

void ItemSpawn::OnBegin() {
  if (itemPrefabs.empty() || !spawnPoints || spawnInterval <= 0) {
    engine::Log::Error("ItemSpawn on " + sceneObject().HierarchyPath() +
                           " needs itemPrefabs, spawnPoints and a spawnInterval above 0: it spawns nothing",
                       this);
    return;
  }
  StartRoutine(SpawnItemRoutine());
}

engine::Routine ItemSpawn::SpawnItemRoutine() {
  while (true) {
    // Read again each round, so a changed interval counts from the next wait.
    auto interval = engine::Seconds{spawnInterval};
    co_await interval;
    // Must come before the count: with maxItems 10 and 3 of 10 listed items gone, it leaves 7 and
    // so 3 to spawn; without it the result would be 0.
    std::erase_if(activeItems_, [](const engine::Ref<engine::SceneObject>& item) { return !item; });
    const int toSpawn = maxItems - static_cast<int>(activeItems_.size());
    for (int i = 0; i < toSpawn; ++i) {
      // Tested again because frames pass between spawns, and SpawnRandomItem can also be called
      // from outside meanwhile.
      if (!IsFull()) {
        SpawnRandomItem();
      }
      auto frame = engine::NextFrame{};
      co_await frame;
    }
  }
}

bool ItemSpawn::IsFull() const {
  return static_cast<int>(activeItems_.size()) >= maxItems;
}

void ItemSpawn::SpawnRandomItem() {
  if (IsFull() || itemPrefabs.empty() || !spawnPoints) {
    return;
  }
  const int index = world().random().Range(0, static_cast<int>(itemPrefabs.size()));
  const auto& prefab = itemPrefabs[static_cast<std::size_t>(index)];
  // An empty slot in the list uses up this turn; the gap stays until a later refill.
  if (!prefab) {
    return;
  }
  const engine::Transform& point = spawnPoints->transform();
  activeItems_.emplace_back(engine::Instantiate(world(), *prefab, point.position(), point.rotation()));
  world().System<SpawnCounts>().ItemSpawned();
  LogCount("Item Spawned. Active Items Count: ");
}

void ItemSpawn::OnItemDestroyedHandler(engine::SceneObject* item) {
  const auto listed = std::find_if(activeItems_.begin(), activeItems_.end(), [&](const auto& active) {
    // The null test keeps a null argument from matching an entry whose object is gone.
    return item != nullptr && active.Get() == item;
  });
  if (listed == activeItems_.end()) {
    return;
  }
  activeItems_.erase(listed);
  LogCount("Item Destroyed. Active Items Count: ");
}

void ItemSpawn::LogCount(const char* what) const {
  engine::Log::Info(what + std::to_string(activeItems_.size()), this);
}
