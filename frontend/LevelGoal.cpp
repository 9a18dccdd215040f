/*
 * Turns the player's entry into the trigger, or a direct call of Complete(), into a one-time
 * completion. OnTriggerEntered() lets only colliders of the player through to Complete().
 */
#include "frontend/LevelGoal.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "gameplay/PlayerHealth.h"

namespace {

// The player's colliders may sit on child objects of the tagged root.
bool BelongsToPlayer(const engine::SceneObject& object) {
  // Climbs from the object itself to its root: a collider two levels below the tagged root matches
  // on the third step, while an untagged object runs out of parents and gives false.
  for (const engine::Transform* node = &object.transform(); node != nullptr; node = node->parent()) {
    if (node->sceneObject().tag() == "Player") {
      return true;
    }
  }
  return false;
}

}  // namespace

void LevelGoal::Reflect(engine::TypeBuilder<LevelGoal>& type) {
  type.Name("LevelGoal")
      .Field("completed", &LevelGoal::completed)
      .Field("isCompleted", &LevelGoal::isCompleted)
      .Operation("Complete", &LevelGoal::Complete);
}

void LevelGoal::Complete() {
  if (isCompleted) {
    return;
  }
  // Set before the event is raised, so a listener that calls Complete() again returns at once.
  isCompleted = true;
  // The player is spared before the listeners run; a scene without a PlayerHealth still completes.
  if (PlayerHealth* player = world().FindFirst<PlayerHealth>()) {
    player->Spare();
  }
  completed.Raise();
}

void LevelGoal::OnTriggerEntered(engine::Collider& other) {
  if (BelongsToPlayer(other.sceneObject())) {
    Complete();
  }
}
