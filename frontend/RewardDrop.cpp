/*
 * Looks once, at the start, for an owed reward, spawns its pick-ups in a row and then destroys the
 * object that carried it.
 */
#include "frontend/RewardDrop.h"

#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "frontend/OwedReward.h"

void RewardDrop::Reflect(engine::TypeBuilder<RewardDrop>& type) {
  type.Name("RewardDrop")
      .Field("healthPickUp", &RewardDrop::healthPickUp)
      .Field("position", &RewardDrop::position)
      .Field("spacing", &RewardDrop::spacing);
}

void RewardDrop::OnBegin() {
  OwedReward* owed = world().FindFirst<OwedReward>();
  if (owed == nullptr) {
    return;
  }
  // Leaving before the destroy keeps the debt alive, so a later level with a template can still
  // pay it.
  if (!healthPickUp) {
    engine::Log::Warning("RewardDrop: no health pick-up template; the reward stays owed", this);
    return;
  }
  for (int i = 0; i < owed->healthPickUps; ++i) {
    // With the default position and spacing, three copies stand at x = 0, 1.5 and 3.
    engine::Instantiate(world(), *healthPickUp, position + spacing * static_cast<float>(i),
                        engine::math::Identity());
  }
  engine::Log::Info("Reward handed out: " + std::to_string(owed->healthPickUps) + " health pick-up(s)", this);
  // Comes last, since the loop and the log line still read the count from this object.
  world().Destroy(owed->sceneObject());
}
