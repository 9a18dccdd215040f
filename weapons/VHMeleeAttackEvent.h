#pragma once

#include "engine/content/ContentFwd.h"
#include "weapons/AnimationStateFlag.h"

// On the melee-attack states of the player's animation controller: "IsMeleeAttacking" is set
// while the state plays, which locks out every other weapon action until the swing is over.
class VHMeleeAttackEvent : public AnimationStateFlag {
 public:
  VHMeleeAttackEvent() : AnimationStateFlag("IsMeleeAttacking") {}

  static void Reflect(engine::TypeBuilder<VHMeleeAttackEvent>& type);
};
