#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimatorLayerPlayback.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorPose.h"

namespace engine {

// Everything one animator keeps while it plays one controller: parameter values, each layer's
// state machine, its own copies of the state behaviours, and its pose. Made anew whenever the
// animator's controller changes.
class AnimatorPlayback {
 public:
  using Behaviours = std::vector<std::shared_ptr<StateBehaviour>>;

  AnimatorPlayback(std::shared_ptr<AnimationController> controller, Transform& root,
                   const HumanoidBoneMap& humanBones);

  [[nodiscard]] const AnimationController& controller() const { return *controller_; }
  [[nodiscard]] const std::shared_ptr<AnimationController>& sharedController() const { return controller_; }
  [[nodiscard]] AnimatorParameters& parameters() { return parameters_; }
  [[nodiscard]] const AnimatorParameters& parameters() const { return parameters_; }
  [[nodiscard]] std::vector<AnimatorLayerPlayback>& layers() { return layers_; }
  [[nodiscard]] const std::vector<AnimatorLayerPlayback>& layers() const { return layers_; }
  [[nodiscard]] const Behaviours& BehavioursOf(int layer, int state) const;

  // Advances every layer by `dt` seconds of animator time, recording what happened.
  void Advance(float dt, std::vector<AnimatorHappening>& happenings);
  // Builds this frame's pose from the layers and writes it to the bones.
  void ApplyPose();

 private:
  std::shared_ptr<AnimationController> controller_;
  AnimatorParameters parameters_;
  std::vector<AnimatorLayerPlayback> layers_;
  std::vector<std::vector<Behaviours>> behaviours_;  // [layer][state]
  AnimatorPose pose_;
};

}  // namespace engine
