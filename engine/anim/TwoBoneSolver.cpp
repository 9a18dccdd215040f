#include "engine/anim/TwoBoneSolver.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kMinimumBoneLength = 1e-5f;  // metres; shorter bones cannot define a direction
// Keeps the limb off exactly straight or fully folded, where the bend axis is undefined.
constexpr float kReachSlack = 1e-4f;  // metres

float AngleBetween(const Vector3& a, const Vector3& b) {
  const float lengths = std::sqrt(glm::length2(a) * glm::length2(b));
  return lengths > 0 ? std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) : 0.0f;
}

Vector3 AnyPerpendicular(const Vector3& v) {
  const Vector3 axis = std::abs(v.y) < 0.9f * glm::length(v) ? math::kUp : math::kRight;
  return glm::cross(v, axis);
}

}  // namespace

void SolveTwoBone(Transform& upper, Transform& middle, Transform& end, const Vector3& target,
                  const Vector3& bendHint) {
  const Vector3 root = upper.position();
  const Vector3 joint = middle.position();
  const Vector3 tip = end.position();
  const float upperLength = glm::length(joint - root);
  const float lowerLength = glm::length(tip - joint);
  if (upperLength < kMinimumBoneLength || lowerLength < kMinimumBoneLength) {
    return;
  }

  const float reach =
      std::clamp(glm::length(target - root), std::abs(upperLength - lowerLength) + kReachSlack,
                 upperLength + lowerLength - kReachSlack);
  const float currentAngle = AngleBetween(root - joint, tip - joint);
  const float wantedAngle =
      std::acos(std::clamp((upperLength * upperLength + lowerLength * lowerLength - reach * reach) /
                               (2 * upperLength * lowerLength),
                           -1.0f, 1.0f));

  // The bend plane of the limb as it is; a straight limb takes the hint's plane, so that the
  // middle joint ends up on the hint's side.
  Vector3 axis = glm::cross(root - joint, tip - joint);
  if (glm::length2(axis) < 1e-10f) {
    axis = glm::cross(tip - root, bendHint);
    if (glm::length2(axis) < 1e-10f) {
      axis = AnyPerpendicular(tip - root);
    }
  }
  axis = glm::normalize(axis);
  middle.SetRotation(glm::angleAxis(wantedAngle - currentAngle, axis) * middle.rotation());

  const Vector3 bentTip = end.position();
  upper.SetRotation(math::FromToRotation(bentTip - root, target - root) * upper.rotation());
}

}  // namespace engine
