/*
 * Counts deaths of objects tagged "Enemy" toward a goal and raises `reached` when it is met.
 * Health::OnEnemyDied feeds the count only while the component is enabled, so deaths during a
 * disabled spell are missed. Once the goal is met the handler ignores further deaths.
 */
#include "enemies/EnemyQuota.h"

#include <algorithm>
#include <string>

#include "enemies/Health.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

void EnemyQuota::Reflect(engine::TypeBuilder<EnemyQuota>& type) {
  type.Name("EnemyQuota")
      .Field("enemiesToDefeat", &EnemyQuota::enemiesToDefeat)
      .Field("counterText", &EnemyQuota::counterText)
      .Field("reached", &EnemyQuota::reached)
      .Working("defeated", &EnemyQuota::defeated)
      .Working("remaining", &EnemyQuota::remaining);
}

int EnemyQuota::remaining() const {
  // With 10 to defeat and 3 defeated this is 7; the clamp keeps it from going below zero.
  return std::max(enemiesToDefeat - defeated_, 0);
}

void EnemyQuota::OnBegin() {
  ShowRemaining();
}

void EnemyQuota::OnEnabled() {
  Health::OnEnemyDied.Add(this, &EnemyQuota::OnEnemyDiedHandler);
}

// Must mirror the Add in OnEnabled, or the shared event would keep a handler for a disabled
// component.
void EnemyQuota::OnDisabled() {
  Health::OnEnemyDied.Remove(this, &EnemyQuota::OnEnemyDiedHandler);
}

void EnemyQuota::OnEnemyDiedHandler(Health& enemy) {
  if (reached_ || enemy.sceneObject().tag() != "Enemy") {
    return;
  }
  ++defeated_;
  ShowRemaining();
  if (remaining() == 0) {
    // Set before the event is raised, so a listener that causes another enemy's death cannot raise
    // it a second time.
    reached_ = true;
    reached.Raise();
  }
}

void EnemyQuota::ShowRemaining() {
  if (counterText) {
    counterText->SetText(remaining() > 0 ? "ENEMIES LEFT " + std::to_string(remaining())
                                         : "ALL ENEMIES DEFEATED");
  }
}
