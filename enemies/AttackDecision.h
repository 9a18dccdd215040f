#pragma once

#include "enemies/Decision.h"
#include "engine/content/ContentFwd.h"

// Yes when the target stands within the enemy's StopDistance + 0.5 of its root.
class AttackDecision final : public Decision {
 public:
  static constexpr float kReach = 0.5f;  // metres beyond the stopping distance that still count

  [[nodiscard]] bool Decide(BaseStateMachine& state) const override;

  static void Reflect(engine::TypeBuilder<AttackDecision>& type);
};
