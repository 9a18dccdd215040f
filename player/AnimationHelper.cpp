/*
 * Answers both queries from the state the layer reports at the time of the call, the named one
 * building on the unnamed one.
 */
#include "player/AnimationHelper.h"

namespace Varnhold::AnimationHelper {

bool AnimationHelper::AnimatorIsPlaying(const engine::Animator& animator, int layer) {
  const engine::StateInfo state = animator.GetCurrentStateInfo(layer);
  // Equality already counts as finished: length 1 at normalised time 1 gives false.
  return state.length > state.normalisedTime;
}

bool AnimationHelper::AnimatorIsPlaying(const engine::Animator& animator, std::string_view stateName,
                                        int layer) {
  return AnimatorIsPlaying(animator, layer) && animator.GetCurrentStateInfo(layer).IsName(stateName);
}

}  // namespace Varnhold::AnimationHelper
