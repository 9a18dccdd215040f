/*
 * Turns the player's contact with a trigger into health, then removes the pick-up and starts the
 * heal flash.
 */
#include "gameplay/HealthItems.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "gameplay/HealUI.h"
#include "gameplay/PlayerHealth.h"

void HealthItems::Reflect(engine::TypeBuilder<HealthItems>& type) {
  type.Name("HealthItems").Field("healthAmount", &HealthItems::healthAmount);
}

void HealthItems::OnTriggerEntered(engine::Collider& other) {
  // The tag and PlayerHealth are both looked up on the collider's own object, so they must sit
  // together there.
  if (!other.sceneObject().CompareTag("Player")) {
    return;
  }
  auto* player = other.sceneObject().GetComponent<PlayerHealth>();
  HealUI* heal = world().FindFirst<HealUI>();
  if (player == nullptr) {
    return;
  }
  if (!(player->currentHealth < player->maxHealth)) {
    engine::Log::Info("Health is already full", this);
    return;
  }
  // Not capped: 90 of 100 plus 25 gives 115.
  player->currentHealth += static_cast<float>(healthAmount);
  Destroy(sceneObject());
  if (heal != nullptr) {
    heal->ShowDamageEffect();
  }
}
