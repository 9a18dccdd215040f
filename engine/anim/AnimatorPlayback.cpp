/*
 * Builds the per-animator state for one controller and runs it in two steps: Advance moves the
 * state machines, ApplyPose turns the result into bone transforms. All layers share one parameter
 * set.
 */
#include "engine/anim/AnimatorPlayback.h"

#include "engine/content/TypeRegistry.h"

namespace engine {
namespace {

// Copies the prototype's fields into a new asset, so that animators sharing a controller do not
// share behaviour state.
std::shared_ptr<StateBehaviour> Instantiate(const StateBehaviourPrototype& prototype) {
  std::shared_ptr<DataAsset> copy = prototype.type->createDataAsset();
  CopyContext context;
  field_detail::CopyRecord(prototype.type->FieldsOf(*prototype.prototype), prototype.type->FieldsOf(*copy),
                           *prototype.type, context);
  return std::dynamic_pointer_cast<StateBehaviour>(copy);
}

}  // namespace

AnimatorPlayback::AnimatorPlayback(std::shared_ptr<AnimationController> controller, Transform& root,
                                   const HumanoidBoneMap& humanBones)
    : controller_(std::move(controller)) {
  parameters_.Reset(*controller_);
  const auto& layers = controller_->layers();
  for (std::size_t layer = 0; layer < layers.size(); ++layer) {
    layers_.emplace_back(*controller_, static_cast<int>(layer));
    // Grows in step with the controller's layers and states, so BehavioursOf can use the same two
    // indices.
    std::vector<Behaviours>& states = behaviours_.emplace_back();
    for (const AnimatorState& state : layers[layer].states) {
      Behaviours& instances = states.emplace_back();
      for (const StateBehaviourPrototype& prototype : state.behaviours) {
        instances.push_back(Instantiate(prototype));
      }
    }
  }
  pose_.Bind(root, humanBones, *controller_);
}

const AnimatorPlayback::Behaviours& AnimatorPlayback::BehavioursOf(int layer, int state) const {
  return behaviours_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)];
}

void AnimatorPlayback::Advance(float dt, std::vector<AnimatorHappening>& happenings) {
  // Layers run in order on the same parameters, so a trigger used up by one layer is already
  // cleared for those after it.
  for (AnimatorLayerPlayback& layer : layers_) {
    layer.Advance(dt, parameters_, happenings);
  }
}

void AnimatorPlayback::ApplyPose() {
  // Starts from the rest pose; without this, layers would blend over the previous frame's result.
  pose_.Reset();
  for (std::size_t layer = 0; layer < layers_.size(); ++layer) {
    // The first layer is the base of the pose: it always plays at full weight.
    pose_.ApplyLayer(layers_[layer], layer == 0 ? 1.0f : layers_[layer].weight());
  }
  pose_.Write();
}

}  // namespace engine
