/*
 * Starts a strike by setting an animator trigger; the damage comes later, when the clip's event
 * calls BaseStateMachine::OnAttack. The action keeps nothing between calls, so its guard against
 * repeated strikes rests on the "isAttacking" parameter that AttackEvent maintains.
 */
#include "enemies/AttackAction.h"

#include "enemies/AIConstants.h"
#include "enemies/BaseStateMachine.h"
#include "enemies/CommonFunctions.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void AttackAction::Execute(BaseStateMachine& stateMachine) const {
  const std::vector<std::string>& attacks = stateMachine.Data->Attacks;
  if (stateMachine.IsAttacking() || attacks.empty() || !stateMachine.Animator) {
    return;
  }
  // Right after a failed sight test there is no target to face; the strike still goes out.
  if (stateMachine.Target) {
    Varnhold::CommonFunctions::LookAtTargetWithoutChaningY(stateMachine.sceneObject(),
                                                           stateMachine.Target->transform().position());
  }
  const int count = static_cast<int>(attacks.size());
  // The index relies on Range leaving out its upper bound: three attacks give 0, 1 or 2. A single
  // attack draws no random number.
  const int chosen = count == 1 ? 0 : stateMachine.world().random().Range(0, count);
  stateMachine.Animator->SetTrigger(attacks[static_cast<std::size_t>(chosen)]);
}

void AttackAction::Reflect(engine::TypeBuilder<AttackAction>& type) {
  type.Name("AttackAction");
}
