/*
 * Renews the agent's destination from the target's current position on each run, so a moving
 * target is followed; an early return leaves the agent's earlier destination untouched.
 */
#include "enemies/ChaseAction.h"

#include "enemies/BaseStateMachine.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"

void ChaseAction::Execute(BaseStateMachine& stateMachine) const {
  if (!stateMachine.Target || stateMachine.IsAttacking() || !stateMachine.Agent) {
    return;
  }
  stateMachine.Agent->SetDestination(stateMachine.Target->transform().position());
}

void ChaseAction::Reflect(engine::TypeBuilder<ChaseAction>& type) {
  type.Name("ChaseAction");
}
