#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"

// A health pick-up: the player walking into its trigger volume gains `healthAmount` (above the
// maximum too) and the pick-up goes; at full health it stays.
class HealthItems : public engine::Component {
 public:
  int healthAmount = 25;

  static void Reflect(engine::TypeBuilder<HealthItems>& type);

  void OnTriggerEntered(engine::Collider& other) override;
};
