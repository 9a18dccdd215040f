#pragma once

// Reflected types the animation tests attach to rigs and states: they write what reached them
// into a Recorder on the animator's object, so a test reads one ordered list of calls.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/StateBehaviour.h"
#include "engine/content/AssetRef.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace anim_test {

class SoundData : public engine::DataAsset {
 public:
  std::string label;

  static void Reflect(engine::TypeBuilder<SoundData>& type);
};

// Receives animation events of every argument kind and the inverse-kinematics pass.
class Recorder : public engine::Component {
 public:
  std::vector<std::string> calls;
  std::function<void(int layer)> onAnimatorIK;

  void Mark() { calls.push_back("Mark"); }
  void MarkInt(int value) { calls.push_back("MarkInt " + std::to_string(value)); }
  void MarkFloat(float value);
  void MarkText(std::string text) { calls.push_back("MarkText " + text); }
  void MarkObject(engine::SceneObject* object) {
    calls.push_back("MarkObject " + (object ? object->name() : "none"));
  }
  void MarkTransform(engine::Transform* transform);
  void MarkSound(engine::AssetRef<SoundData> sound) {
    calls.push_back("MarkSound " + (sound ? sound->label : "none"));
  }
  void Disable() { SetEnabled(false); }
  void DisableAnimator();
  void OnIkPass(int layer) override;

  [[nodiscard]] int Count(const std::string& call) const;

  static void Reflect(engine::TypeBuilder<Recorder>& type);
};

// Writes "<label> enter <state> <layer> #<enters so far by this instance>" and
// "<label> exit <state> <layer>" to the object's Recorder, and can raise a bool parameter while its
// state plays.
class StateProbe : public engine::StateBehaviour {
 public:
  std::string label = "probe";
  std::string flag;  // a bool parameter set on enter and cleared on exit, when not empty
  int enters = 0;

  void OnStateEntered(engine::Animator& animator, const engine::StateInfo& stateInfo,
                      int layerIndex) override;
  void OnStateLeft(engine::Animator& animator, const engine::StateInfo& stateInfo, int layerIndex) override;

  static void Reflect(engine::TypeBuilder<StateProbe>& type);
};

void RegisterAnimTestTypes(engine::TypeRegistry& types);

}  // namespace anim_test
