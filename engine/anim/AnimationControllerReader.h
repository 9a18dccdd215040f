/*
 * Declares the parser for controller files together with the tables it fills on the way. Each
 * private method reads one kind of JSON value and returns the finished piece or adds it to a
 * table; parameters_ and inlineClips_ must be complete before the first layer is read.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/content/FieldContext.h"

namespace engine {

class StrictJsonObject;

// Turns a controller file into an AnimationController, failing at the first error with the file,
// the JSON path and what belongs there. One reader per file.
class AnimationControllerReader {
 public:
  AnimationControllerReader(World& world, std::string file);

  std::shared_ptr<AnimationController> Read(const Json& document);

 private:
  void ReadParameters(const Json& value);
  void ReadInlineClips(const Json& value);
  AnimationControllerLayer ReadLayer(const Json& value);
  AnimatorState ReadState(const Json& value, const AnimationControllerLayer& layer,
                          const std::vector<std::string>& stateNames);
  StateMotion ReadMotion(const StrictJsonObject& state);
  StateMotion ReadBlendTree(const Json& value);
  StateMotion::Child ReadClipReference(const StrictJsonObject& owner);
  AnimatorStateTransition ReadTransition(const Json& value, const std::vector<std::string>& stateNames,
                                         bool fromAnyState);
  AnimatorCondition ReadCondition(const Json& value);
  StateBehaviourPrototype ReadBehaviour(const Json& value);
  int ParameterIndex(const StrictJsonObject& owner, const char* key);
  int FloatParameterIndex(const Json& name);

  World& world_;
  // Must stay declared above context_, whose initialiser reads it.
  std::string file_;
  ReadContext context_;
  // In file order; conditions and blend trees store positions in this list.
  std::vector<AnimationControllerParameter> parameters_;
  // Keyed by the name in "clips", without the file prefix.
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> inlineClips_;
  // Distinct clips in order of first use; only ever appended to while reading, so clipIndex values
  // hold.
  std::vector<std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace engine
