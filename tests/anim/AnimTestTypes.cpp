/*
 * Turns what an animator does into text lines in the Recorder on its object. Events call the
 * operations that Recorder publishes by name in Reflect, while StateProbe finds the Recorder
 * through the animator it is handed, so both kinds of call land in one list in the order they
 * happened. RegisterAnimTestTypes has to run before a controller or scene names these types.
 */
#include "tests/anim/AnimTestTypes.h"

#include <algorithm>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"

namespace anim_test {
namespace {

// Tries the layer's states in turn, as the info is matched by name here; "?" means that none
// matched. The animator needs a controller, and the layer must be a valid index.
std::string StateName(const engine::Animator& animator, const engine::StateInfo& info, int layer) {
  for (const engine::AnimatorState& state :
       animator.controller->layers()[static_cast<std::size_t>(layer)].states) {
    if (info.IsName(state.name)) {
      return state.name;
    }
  }
  return "?";
}

void Write(engine::Animator& animator, const std::string& line) {
  // An object without a Recorder is allowed; the line is then dropped.
  if (auto* recorder = animator.sceneObject().GetComponent<Recorder>()) {
    recorder->calls.push_back(line);
  }
}

}  // namespace

void SoundData::Reflect(engine::TypeBuilder<SoundData>& type) {
  type.Name("SoundData").Field("label", &SoundData::label);
}

void Recorder::MarkFloat(float value) {
  std::ostringstream text;
  // A stream writes 2.5 as "2.5", where std::to_string would give "2.500000".
  text << "MarkFloat " << value;
  calls.push_back(text.str());
}

void Recorder::MarkTransform(engine::Transform* transform) {
  calls.push_back("MarkTransform " + (transform ? transform->sceneObject().name() : "none"));
}

void Recorder::DisableAnimator() {
  sceneObject().GetComponent<engine::Animator>()->SetEnabled(false);
}

void Recorder::OnIkPass(int layer) {
  // Recorded before the callback runs, because the callback may destroy this object along with the
  // list.
  calls.push_back("OnIkPass " + std::to_string(layer));
  if (onAnimatorIK) {
    onAnimatorIK(layer);
  }
}

int Recorder::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void Recorder::Reflect(engine::TypeBuilder<Recorder>& type) {
  type.Name("Recorder")
      .Operation("Mark", &Recorder::Mark)
      .Operation("MarkInt", &Recorder::MarkInt)
      .Operation("MarkFloat", &Recorder::MarkFloat)
      .Operation("MarkText", &Recorder::MarkText)
      .Operation("MarkObject", &Recorder::MarkObject)
      .Operation("MarkTransform", &Recorder::MarkTransform)
      .Operation("MarkSound", &Recorder::MarkSound)
      .Operation("Disable", &Recorder::Disable)
      .Operation("DisableAnimator", &Recorder::DisableAnimator);
}

void StateProbe::OnStateEntered(engine::Animator& animator, const engine::StateInfo& stateInfo,
                                int layerIndex) {
  ++enters;
  if (!flag.empty()) {
    // Raised on entry and cleared only in OnStateLeft, so the flag covers both the blend into the
    // state and the blend out of it.
    animator.SetBool(flag, true);
  }
  Write(animator, label + " enter " + StateName(animator, stateInfo, layerIndex) + " " +
                      std::to_string(layerIndex) + " #" + std::to_string(enters));
}

void StateProbe::OnStateLeft(engine::Animator& animator, const engine::StateInfo& stateInfo, int layerIndex) {
  if (!flag.empty()) {
    animator.SetBool(flag, false);
  }
  Write(animator,
        label + " exit " + StateName(animator, stateInfo, layerIndex) + " " + std::to_string(layerIndex));
}

void StateProbe::Reflect(engine::TypeBuilder<StateProbe>& type) {
  // The enters count is not published as a field, since it is a running tally and not a setting
  // for controller JSON.
  type.Name("StateProbe").Field("label", &StateProbe::label).Field("flag", &StateProbe::flag);
}

void RegisterAnimTestTypes(engine::TypeRegistry& types) {
  types.Register<SoundData>().Register<Recorder>().Register<StateProbe>();
}

}  // namespace anim_test
