#pragma once

#include <array>

#include "engine/anim/HumanoidBoneMap.h"
#include "engine/anim/LookAtSolver.h"
#include "engine/core/Math.h"

namespace engine {

enum class IkGoal { LeftFoot, RightFoot, LeftHand, RightHand };

// The inverse-kinematics requests of one animator for the layer being solved: set by the object's
// components in OnIkPass, applied to the pose right after, then cleared for the next layer.
class AnimatorIK {
 public:
  void Clear();  // all weights back to 0; goals and points are kept but have no effect

  void SetPositionWeight(IkGoal goal, float weight);          // 0..1, clamped
  void SetRotationWeight(IkGoal goal, float weight);          // 0..1, clamped
  void SetPosition(IkGoal goal, const Vector3& position);     // world
  void SetRotation(IkGoal goal, const Quaternion& rotation);  // world
  void SetLookWeights(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight);
  void SetLookTarget(const Vector3& position);  // world

  // Turns the body and head toward the look-at point, then reaches each limb for its goal: the
  // end bone moves toward the goal by the position weight and turns toward its rotation by the
  // rotation weight. Bones the rig lacks are skipped.
  void Solve(const HumanoidBoneMap& bones, const Transform& root) const;

 private:
  struct Goal {
    float positionWeight = 0;
    float rotationWeight = 0;
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
  };
  Goal& At(IkGoal goal) { return goals_[static_cast<std::size_t>(goal)]; }
  void SolveLimb(IkGoal goal, const HumanoidBoneMap& bones, const Transform& root) const;

  std::array<Goal, 4> goals_;
  LookAtSettings lookAt_;
};

}  // namespace engine
