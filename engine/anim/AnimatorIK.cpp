/*
 * Records weighted goals for four limbs and one look-at point, then poses the rig toward them. The
 * setters only store values; bones move in Solve, which works on the pose already in the
 * transforms. Look-at comes before the limbs, since turning the body afterwards would carry placed
 * hands off their goals.
 */
#include "engine/anim/AnimatorIK.h"

#include "engine/anim/TwoBoneSolver.h"

namespace engine {
namespace {

struct Limb {
  HumanoidBone upper;
  HumanoidBone middle;
  HumanoidBone end;
  bool bendsForward;  // knees bend forward, elbows back
};

// Indexed by the value of IkGoal, so the rows must keep the enum's order: LeftHand is 2 and picks
// the third row, the left arm.
constexpr std::array<Limb, 4> kLimbs{{
    {HumanoidBone::LeftUpperLeg, HumanoidBone::LeftLowerLeg, HumanoidBone::LeftFoot, true},
    {HumanoidBone::RightUpperLeg, HumanoidBone::RightLowerLeg, HumanoidBone::RightFoot, true},
    {HumanoidBone::LeftUpperArm, HumanoidBone::LeftLowerArm, HumanoidBone::LeftHand, false},
    {HumanoidBone::RightUpperArm, HumanoidBone::RightLowerArm, HumanoidBone::RightHand, false},
}};

}  // namespace

void AnimatorIK::Clear() {
  for (Goal& goal : goals_) {
    goal.positionWeight = 0;
    goal.rotationWeight = 0;
  }
  lookAt_.weight = 0;
}

void AnimatorIK::SetPositionWeight(IkGoal goal, float weight) {
  At(goal).positionWeight = math::Clamp01(weight);
}

void AnimatorIK::SetRotationWeight(IkGoal goal, float weight) {
  At(goal).rotationWeight = math::Clamp01(weight);
}

void AnimatorIK::SetPosition(IkGoal goal, const Vector3& position) {
  At(goal).position = position;
}

void AnimatorIK::SetRotation(IkGoal goal, const Quaternion& rotation) {
  At(goal).rotation = glm::normalize(rotation);
}

void AnimatorIK::SetLookWeights(float weight, float bodyWeight, float headWeight, float eyesWeight,
                                float clampWeight) {
  lookAt_.weight = math::Clamp01(weight);
  lookAt_.bodyWeight = math::Clamp01(bodyWeight);
  lookAt_.headWeight = math::Clamp01(headWeight);
  lookAt_.eyesWeight = math::Clamp01(eyesWeight);
  lookAt_.clampWeight = math::Clamp01(clampWeight);
}

void AnimatorIK::SetLookTarget(const Vector3& position) {
  lookAt_.position = position;
}

void AnimatorIK::Solve(const HumanoidBoneMap& bones, const Transform& root) const {
  SolveLookAt(bones, lookAt_);
  for (std::size_t goal = 0; goal < goals_.size(); ++goal) {
    SolveLimb(static_cast<IkGoal>(goal), bones, root);
  }
}

// All three bones are needed: if one is absent the limb stays as animated, including the rotation
// of its end bone.
void AnimatorIK::SolveLimb(IkGoal goalId, const HumanoidBoneMap& bones, const Transform& root) const {
  const Goal& goal = goals_[static_cast<std::size_t>(goalId)];
  const Limb& limb = kLimbs[static_cast<std::size_t>(goalId)];
  Transform* upper = bones.Get(limb.upper);
  Transform* middle = bones.Get(limb.middle);
  Transform* end = bones.Get(limb.end);
  if (!upper || !middle || !end) {
    return;
  }
  if (goal.positionWeight > 0) {
    // The weight blends from the animated position: with a goal 2 units away and weight 0.25, the
    // limb reaches for a point 0.5 units along the way.
    const Vector3 target = glm::mix(end->position(), goal.position, goal.positionWeight);
    SolveTwoBone(*upper, *middle, *end, target, limb.bendsForward ? root.forward() : -root.forward());
  }
  if (goal.rotationWeight > 0) {
    // Read after the reach, so the turn starts from the rotation the end bone has once the limb is
    // bent.
    end->SetRotation(math::Slerp(end->rotation(), goal.rotation, goal.rotationWeight));
  }
}

}  // namespace engine
