/*
 * Finds states, parameters and layers by a linear search that gives the first match's index or -1,
 * and leaves the parsing to a reader that lives for one call.
 */
#include "engine/anim/AnimationController.h"

#include "engine/anim/AnimationControllerReader.h"

namespace engine {

int AnimationControllerLayer::FindState(int nameHash) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    // Either hash will do: state "Idle" of layer "Base Layer" is found by the hash of "Idle" or of
    // "Base Layer.Idle".
    if (states[i].stateNameHash == nameHash || states[i].qualifiedNameHash == nameHash) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

AnimationController::AnimationController(std::string name,
                                         std::vector<AnimationControllerParameter> parameters,
                                         std::vector<AnimationControllerLayer> layers,
                                         std::vector<std::shared_ptr<const AnimationClip>> clips)
    : name_(std::move(name)),
      parameters_(std::move(parameters)),
      layers_(std::move(layers)),
      clips_(std::move(clips)) {}

std::shared_ptr<AnimationController> AnimationController::Read(World& world, const Json& document,
                                                               const std::string& file) {
  return AnimationControllerReader(world, file).Read(document);
}

int AnimationController::FindParameter(int nameHash) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    // In a controller read from a file at most one entry can match, because the reader refuses a
    // second parameter with the same hash.
    if (parameters_[i].nameHash == nameHash) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int AnimationController::FindLayer(std::string_view layerName) const {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].name == layerName) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace engine
