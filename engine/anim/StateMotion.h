#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"

namespace engine {

// What a state plays: one clip, or a blend tree of clips weighted by one float parameter (1D, by
// threshold) or two (2D, by position, gradient-band interpolation). All clips of a blend share the
// state's normalised time, so a walk and a run stay in step.
class StateMotion {
 public:
  enum class Kind { Clip, Blend1D, Blend2D };

  struct Child {
    std::shared_ptr<const AnimationClip> clip;
    int clipIndex = 0;    // into AnimationController::clips()
    Vector2 position{0};  // 1D: x is the threshold
  };

  static StateMotion Single(Child child);
  // Children sorted by threshold, thresholds distinct.
  static StateMotion Blend1D(int parameter, std::vector<Child> children);
  // Positions distinct.
  static StateMotion Blend2D(int parameterX, int parameterY, std::vector<Child> children);

  [[nodiscard]] const std::vector<Child>& children() const { return children_; }
  // Parameter indices the blend reads (-1 when unused).
  [[nodiscard]] int parameterX() const { return parameterX_; }
  [[nodiscard]] int parameterY() const { return parameterY_; }

  // One weight per child, summing to 1, for the blend parameters' values.
  void Weights(Vector2 input, std::span<float> weights) const;
  // Seconds of one pass: the weighted mean of the children's durations.
  [[nodiscard]] float Duration(std::span<const float> weights) const;
  // The child whose events fire: the one with the greatest weight, so that a blend of a walk and a
  // run gives one footstep per step, not two.
  [[nodiscard]] std::size_t DominantChild(std::span<const float> weights) const;

 private:
  StateMotion(Kind kind, int parameterX, int parameterY, std::vector<Child> children);
  void Weights1D(float input, std::span<float> weights) const;
  void Weights2D(Vector2 input, std::span<float> weights) const;

  Kind kind_;
  int parameterX_;
  int parameterY_;
  std::vector<Child> children_;
};

}  // namespace engine
