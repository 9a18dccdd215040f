/*
 * Removes an item after an unbroken spell without the player near. A routine adds up frame time
 * and starts over whenever the player is in range; PlayerApproached replaces that routine with a
 * new one.
 */
#include "gameplay/ItemsDestroy.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "gameplay/SpawnCounts.h"

void ItemsDestroy::Reflect(engine::TypeBuilder<ItemsDestroy>& type) {
  type.Name("ItemsDestroy")
      .Field("despawnDelay", &ItemsDestroy::despawnDelay)
      .Field("despawnDistance", &ItemsDestroy::despawnDistance)
      .Working("player", &ItemsDestroy::player)
      .Operation("PlayerApproached", &ItemsDestroy::PlayerApproached);
}

void ItemsDestroy::OnBegin() {
  player = world().FindByTag("Player");
  StartDespawnCoroutine();
}

void ItemsDestroy::StartDespawnCoroutine() {
  // The old wait has to end first, or two routines would run and each could count a despawn.
  StopRoutine(despawnCoroutine);
  despawnCoroutine = StartRoutine(DespawnItem());
}

void ItemsDestroy::PlayerApproached() {
  StartDespawnCoroutine();
}

bool ItemsDestroy::PlayerIsNear() const {
  // With no player found the item counts as left alone, so its time simply runs out.
  return player && glm::distance(transform().position(), player->transform().position()) <= despawnDistance;
}

engine::Routine ItemsDestroy::DespawnItem() {
  float elapsed = 0;
  // A delay of 0 skips the loop, and the item goes without a distance check.
  while (elapsed < despawnDelay) {
    if (PlayerIsNear()) {
      elapsed = 0;
    }
    elapsed += time().deltaTime();
    auto frame = engine::NextFrame{};
    co_await frame;
  }
  world().System<SpawnCounts>().ItemDespawned();
  Destroy(sceneObject());
}
