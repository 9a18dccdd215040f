/*
 * Works out how much each clip of a state counts for the current blend parameters. Weights fills
 * one number per child, and the caller passes that same span on to Duration and DominantChild. A
 * motion needs at least one child, and the span at least as many entries as there are children.
 */
#include "engine/anim/StateMotion.h"

#include <algorithm>

namespace engine {

StateMotion::StateMotion(Kind kind, int parameterX, int parameterY, std::vector<Child> children)
    : kind_(kind), parameterX_(parameterX), parameterY_(parameterY), children_(std::move(children)) {}

StateMotion StateMotion::Single(Child child) {
  return StateMotion(Kind::Clip, -1, -1, {std::move(child)});
}

StateMotion StateMotion::Blend1D(int parameter, std::vector<Child> children) {
  return StateMotion(Kind::Blend1D, parameter, -1, std::move(children));
}

StateMotion StateMotion::Blend2D(int parameterX, int parameterY, std::vector<Child> children) {
  return StateMotion(Kind::Blend2D, parameterX, parameterY, std::move(children));
}

void StateMotion::Weights(Vector2 input, std::span<float> weights) const {
  std::fill(weights.begin(), weights.end(), 0.0f);
  // Single clips always end here, so the choice of blend below never sees Kind::Clip. A blend with
  // one child ignores its input.
  if (children_.size() == 1) {
    weights[0] = 1;
    return;
  }
  if (kind_ == Kind::Blend1D) {
    Weights1D(input.x, weights);
  } else {
    Weights2D(input, weights);
  }
}

void StateMotion::Weights1D(float input, std::span<float> weights) const {
  if (input <= children_.front().position.x) {
    weights[0] = 1;
    return;
  }
  // Finds the first threshold at or above the input and shares the weight with the one before.
  // With thresholds 0, 2 and 6, input 3 gives t = 0.25, so the weights are 0, 0.75 and 0.25.
  // Distinct thresholds keep the divisor above zero.
  for (std::size_t i = 1; i < children_.size(); ++i) {
    const float low = children_[i - 1].position.x;
    const float high = children_[i].position.x;
    if (input <= high) {
      const float t = (input - low) / (high - low);
      weights[i - 1] = 1 - t;
      weights[i] = t;
      return;
    }
  }
  weights[children_.size() - 1] = 1;
}

void StateMotion::Weights2D(Vector2 input, std::span<float> weights) const {
  // Gradient bands: each child's influence falls off linearly toward every other child and is the
  // smallest of those falloffs; the normalised result is exact on each child's own position.
  float total = 0;
  for (std::size_t i = 0; i < children_.size(); ++i) {
    const Vector2 own = children_[i].position;
    float influence = 1;
    for (std::size_t j = 0; j < children_.size() && influence > 0; ++j) {
      if (j == i) {
        continue;
      }
      const Vector2 toOther = children_[j].position - own;
      // Measures how far the input has moved from this child toward the other: 0 at this child, 1
      // level with the other. With the two at (0,0) and (2,0), input (0.5,0) leaves an influence
      // of 0.75. Moving away from the other gives more than 1, which the minimum holds at 1.
      influence = std::min(influence, 1 - glm::dot(input - own, toOther) / glm::dot(toOther, toOther));
    }
    weights[i] = std::max(influence, 0.0f);
    total += weights[i];
  }
  if (total > 0) {
    for (float& weight : weights) {
      weight /= total;
    }
    return;
  }
  // Without a positive total there is nothing to divide by, so the closest child takes the full
  // weight; on a tie the earlier one wins.
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < children_.size(); ++i) {
    if (glm::distance(input, children_[i].position) < glm::distance(input, children_[nearest].position)) {
      nearest = i;
    }
  }
  weights[nearest] = 1;
}

float StateMotion::Duration(std::span<const float> weights) const {
  float duration = 0;
  for (std::size_t i = 0; i < children_.size(); ++i) {
    duration += weights[i] * children_[i].clip->duration();
  }
  // The floor keeps the length above zero even when the clips have none.
  return std::max(duration, 1e-4f);
}

// Equal weights go to the child that comes first.
std::size_t StateMotion::DominantChild(std::span<const float> weights) const {
  return static_cast<std::size_t>(std::max_element(weights.begin(), weights.end()) - weights.begin());
}

}  // namespace engine
