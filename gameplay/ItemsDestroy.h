#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// On an item: the item goes once the player has stayed farther than despawnDistance for
// despawnDelay seconds of game time without a break, so that its spawner replaces it later.
class ItemsDestroy : public engine::Component {
 public:
  float despawnDelay = 5;      // seconds, >= 0: how long the player must stay away
  float despawnDistance = 10;  // metres, >= 0: within this the player counts as near

  void StartDespawnCoroutine();
  // Restarts the wait from zero; for editor-bound events.
  void PlayerApproached();

  static void Reflect(engine::TypeBuilder<ItemsDestroy>& type);

  void OnBegin() override;

 private:
  engine::Routine DespawnItem();
  [[nodiscard]] bool PlayerIsNear() const;

  engine::Ref<engine::SceneObject> player;
  engine::RoutineHandle despawnCoroutine;
};
