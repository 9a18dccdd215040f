#pragma once

#include "engine/anim/StateBehaviour.h"
#include "engine/content/ContentFwd.h"

// Attached to the attack states of a data-assembled enemy's controller: "isAttacking" is set while
// one of them plays, which keeps the actions from chasing, wandering or striking again meanwhile.
class AttackEvent final : public engine::StateBehaviour {
 public:
  void OnStateEntered(engine::Animator& animator, const engine::StateInfo& stateInfo,
                      int layerIndex) override;
  void OnStateLeft(engine::Animator& animator, const engine::StateInfo& stateInfo, int layerIndex) override;

  static void Reflect(engine::TypeBuilder<AttackEvent>& type);
};
