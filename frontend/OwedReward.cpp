/*
 * Finds the object that carries owed rewards, or creates it in the active scene when there is
 * none.
 */
#include "frontend/OwedReward.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void OwedReward::Reflect(engine::TypeBuilder<OwedReward>& type) {
  type.Name("OwedReward").Working("healthPickUps", &OwedReward::healthPickUps);
}

OwedReward& OwedReward::Of(engine::World& world) {
  if (OwedReward* owed = world.FindFirst<OwedReward>()) {
    return *owed;
  }
  engine::SceneObject& keeper = world.activeScene().CreateObject("Owed Reward");
  // Without this the object would go away with the scene it was created in, and the reward with
  // it.
  world.KeepAcrossScenes(keeper);
  return keeper.AddComponent<OwedReward>();
}
