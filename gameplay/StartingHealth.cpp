/*
 * Overwrites maxHealth on the PlayerHealth that the world finds first, once the scene has loaded,
 * and leaves it alone when the configured value is unusable.
 */
#include "gameplay/StartingHealth.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "gameplay/PlayerHealth.h"

void StartingHealth::Reflect(engine::TypeBuilder<StartingHealth>& type) {
  type.Name("StartingHealth").Field("health", &StartingHealth::health);
}

void StartingHealth::OnLoaded() {
  // Negated so that NaN, which fails every comparison, is rejected along with zero and negatives.
  if (!(health > 0)) {
    engine::Log::Error("StartingHealth: health must be above 0, not " + std::to_string(health),
                       &sceneObject());
    return;
  }
  if (PlayerHealth* player = world().FindFirst<PlayerHealth>()) {
    player->maxHealth = health;
  }
}
