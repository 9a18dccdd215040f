#pragma once

#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimatorLayerPlayback.h"
#include "engine/anim/HumanoidBoneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// The bones one animator drives and the pose it builds for them each frame. Every frame starts
// from the rest pose (the bones' placement when bound), so nothing layered on top in an earlier
// frame (inverse kinematics, a late turn of the spine) piles up.
class AnimatorPose {
 public:
  // Resolves every curve of `controller` against the rig below `root` and takes the bones' current
  // local placement as the rest pose. The humanoid bones are driven too, even where no clip moves
  // them, so that inverse kinematics starts afresh each frame. Curves whose bone is missing are
  // skipped, and named in one logged line.
  void Bind(Transform& root, const HumanoidBoneMap& humanBones, const AnimationController& controller);

  void Reset();  // back to the rest pose
  // Blends the layer's playing state (and the one it is moving to) over the pose so far, by
  // `weight` (0..1), on the bones the layer's clips animate.
  void ApplyLayer(const AnimatorLayerPlayback& layer, float weight);
  // Writes the pose to the bones that still exist.
  void Write() const;

 private:
  struct Bone {
    Ref<Transform> transform;
    Vector3 restPosition{0};
    Quaternion restRotation{1, 0, 0, 0};
  };

  int SlotOf(Transform& transform);
  void Accumulate(const AnimationControllerLayer& layer, const StatePlayhead& playhead, float weight);
  void Touch(int slot);

  std::vector<Bone> bones_;
  std::vector<std::vector<int>> curveSlots_;  // [clip index][curve index] -> bone slot, -1 if unbound

  std::vector<Vector3> positions_;
  std::vector<Quaternion> rotations_;

  // Weighted sums for the layer being applied.
  std::vector<Vector3> positionSums_;
  std::vector<float> positionWeights_;
  std::vector<Quaternion> rotationSums_;
  std::vector<float> rotationWeights_;
  std::vector<int> touched_;
  std::vector<unsigned char> isTouched_;  // bytes, not bits: one is asked for every curve sampled
};

}  // namespace engine
