#pragma once

#include "enemies/FSMAction.h"
#include "engine/content/ContentFwd.h"

// Sends the enemy's agent toward its target, unless there is none or an attack animation plays.
class ChaseAction final : public FSMAction {
 public:
  void Execute(BaseStateMachine& stateMachine) const override;

  static void Reflect(engine::TypeBuilder<ChaseAction>& type);
};
