#include "enemies/AttackDecision.h"

#include "enemies/BaseStateMachine.h"
#include "engine/core/SceneObject.h"

bool AttackDecision::Decide(BaseStateMachine& state) const {
  // No target (a sight test failed earlier this frame) is never within reach.
  if (!state.Target) {
    return false;
  }
  const float distance = glm::distance(state.transform().position(), state.Target->transform().position());
  return distance <= state.Data->StopDistance + kReach;
}

void AttackDecision::Reflect(engine::TypeBuilder<AttackDecision>& type) {
  type.Name("AttackDecision");
}
