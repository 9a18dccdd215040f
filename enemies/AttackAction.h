#pragma once

#include "enemies/FSMAction.h"
#include "engine/content/ContentFwd.h"

// Faces the target (heading only) and sets one of the enemy's attack triggers, chosen at random,
// unless an attack animation is already playing.
class AttackAction final : public FSMAction {
 public:
  void Execute(BaseStateMachine& stateMachine) const override;

  static void Reflect(engine::TypeBuilder<AttackAction>& type);
};
