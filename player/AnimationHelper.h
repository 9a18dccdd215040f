#pragma once

#include <string_view>

#include "engine/anim/Animator.h"

namespace Varnhold::AnimationHelper {

// Queries on the state a layer of a state machine plays.
class AnimationHelper {
 public:
  AnimationHelper() = delete;

  // Whether the length in seconds of the layer's current state is greater than its normalised time
  // (completed passes plus the current fraction). The two are compared as they stand, so a state
  // of 2 seconds counts as playing until it has looped twice.
  [[nodiscard]] static bool AnimatorIsPlaying(const engine::Animator& animator, int layer);
  // The same, and the current state is called `stateName`.
  [[nodiscard]] static bool AnimatorIsPlaying(const engine::Animator& animator, std::string_view stateName,
                                              int layer);
};

}  // namespace Varnhold::AnimationHelper
