#include "player/AnimationHelper.h"

namespace Varnhold::AnimationHelper {

bool AnimationHelper::AnimatorIsPlaying(const engine::Animator& animator, int layer) {
  const engine::AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo(layer);
  return state.length > state.normalizedTime;
}

bool AnimationHelper::AnimatorIsPlaying(const engine::Animator& animator, std::string_view stateName,
                                        int layer) {
  return AnimatorIsPlaying(animator, layer) && animator.GetCurrentAnimatorStateInfo(layer).IsName(stateName);
}

}  // namespace Varnhold::AnimationHelper
