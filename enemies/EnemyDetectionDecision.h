#pragma once

#include "enemies/Decision.h"
#include "engine/content/ContentFwd.h"

// Yes when something on the target layers is within sight: inside the sight radius around the
// eyes, within half the field-of-view angle of the enemy's facing, and with nothing on the
// obstruction layers in between. Sets Target on success and clears it on every failure.
class EnemyDetectionDecision final : public Decision {
 public:
  [[nodiscard]] bool Decide(BaseStateMachine& state) const override;

  static void Reflect(engine::TypeBuilder<EnemyDetectionDecision>& type);
};
