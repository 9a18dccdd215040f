/*
 * Writes one animator bool, named at construction, on state entry and exit; nothing is counted, so
 * leaving one state clears the flag even if another state raised it too.
 */
#include "weapons/AnimationStateFlag.h"

#include "engine/anim/Animator.h"

void AnimationStateFlag::OnStateEntered(engine::Animator& animator, const engine::StateInfo& /*stateInfo*/,
                                        int /*layerIndex*/) {
  animator.SetBool(flag_, true);
}

void AnimationStateFlag::OnStateLeft(engine::Animator& animator, const engine::StateInfo& /*stateInfo*/,
                                     int /*layerIndex*/) {
  animator.SetBool(flag_, false);
}
