/*
 * Mirrors the stay in an attack state into one animator bool, which BaseStateMachine::IsAttacking
 * reads back. The flag lives on the animator, so this behaviour holds no state of its own.
 */
#include "enemies/AttackEvent.h"

#include "enemies/AIConstants.h"
#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"

void AttackEvent::OnStateEntered(engine::Animator& animator, const engine::StateInfo& /*stateInfo*/,
                                 int /*layerIndex*/) {
  animator.SetBool(AIConstants::IsAttacking, true);
}

void AttackEvent::OnStateLeft(engine::Animator& animator, const engine::StateInfo& /*stateInfo*/,
                              int /*layerIndex*/) {
  animator.SetBool(AIConstants::IsAttacking, false);
}

void AttackEvent::Reflect(engine::TypeBuilder<AttackEvent>& type) {
  type.Name("AttackEvent");
}
