#include "engine/anim/LookAtSolver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace engine {
namespace {

constexpr HumanoidBone kBodyBones[] = {HumanoidBone::Spine, HumanoidBone::Chest, HumanoidBone::UpperChest};
constexpr HumanoidBone kEyeBones[] = {HumanoidBone::LeftEye, HumanoidBone::RightEye};

// Turns `bone` by `fraction` (0..1) of the rotation that takes `from` onto `to` (world directions).
void TurnPart(Transform& bone, const Vector3& from, const Vector3& to, float fraction) {
  if (fraction <= 0) {
    return;
  }
  const Quaternion turn = math::Slerp(math::Identity(), math::FromToRotation(from, to), fraction);
  bone.SetRotation(turn * bone.rotation());
}

}  // namespace

void SolveLookAt(const HumanoidBoneMap& bones, const LookAtSettings& settings) {
  Transform* head = bones.Get(HumanoidBone::Head);
  const float weight = math::Clamp01(settings.weight);
  if (!head || weight <= 0) {
    return;
  }
  // Where the look ends: toward the point, but at most the clamp's angle away from where the
  // animation has the head facing. Asked again after the body has turned and moved the head.
  const Vector3 facing = head->forward();
  const float maxTurn = 180.0f * (1 - math::Clamp01(settings.clampWeight));
  const auto lookDirection = [&] {
    const Vector3 toPoint = settings.position - head->position();
    const float wantedTurn = math::Angle(facing, toPoint);
    if (wantedTurn <= maxTurn) {
      return toPoint;
    }
    const Quaternion fullTurn = math::FromToRotation(facing, toPoint);
    return math::Slerp(math::Identity(), fullTurn, maxTurn / wantedTurn) * facing;
  };
  if (glm::length2(settings.position - head->position()) < 1e-10f) {
    return;
  }

  // Solved for every looking character in every IK pass: the bones go in an array, not on the heap.
  std::array<Transform*, std::size(kBodyBones)> body{};
  std::size_t bodyBones = 0;
  for (const HumanoidBone bone : kBodyBones) {
    if (Transform* transform = bones.Get(bone)) {
      body[bodyBones++] = transform;
    }
  }
  const float bodyShare = weight * math::Clamp01(settings.bodyWeight);
  if (bodyBones > 0 && bodyShare > 0) {
    // Each bone takes the same fraction of what is left, so that together they take bodyShare.
    const float perBone = 1 - std::pow(1 - bodyShare, 1.0f / static_cast<float>(bodyBones));
    for (std::size_t index = 0; index < bodyBones; ++index) {
      TurnPart(*body[index], head->forward(), lookDirection(), perBone);
    }
  }
  TurnPart(*head, head->forward(), lookDirection(), weight * math::Clamp01(settings.headWeight));

  const float eyesShare = weight * math::Clamp01(settings.eyesWeight);
  for (const HumanoidBone eyeBone : kEyeBones) {
    if (Transform* eye = bones.Get(eyeBone)) {
      TurnPart(*eye, eye->forward(), settings.position - eye->position(), eyesShare);
    }
  }
}

}  // namespace engine
