/*
 * Holds a controller's parameters, layers and clips, moved in at construction, and turns names or
 * name hashes into indices. The lookups are linear scans in which the first match wins. They
 * return -1 when nothing matches, so a caller must test the result before indexing with it.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimatorControllerReader.h"

namespace engine {

// Accepts the hash of either name a state carries. Both are tested on one state before the next is
// looked at, so list order decides between two states that match.
int AnimatorControllerLayer::FindState(int nameHash) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].stateNameHash == nameHash || states[i].qualifiedNameHash == nameHash) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

AnimatorController::AnimatorController(std::string name, std::vector<AnimatorControllerParameter> parameters,
                                       std::vector<AnimatorControllerLayer> layers,
                                       std::vector<std::shared_ptr<const AnimationClip>> clips)
    : name_(std::move(name)),
      parameters_(std::move(parameters)),
      layers_(std::move(layers)),
      clips_(std::move(clips)) {}

std::shared_ptr<AnimatorController> AnimatorController::Read(World& world, const Json& document,
                                                             const std::string& file) {
  return AnimatorControllerReader(world, file).Read(document);
}

int AnimatorController::FindParameter(int nameHash) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].nameHash == nameHash) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].name == layerName) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace engine
