#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/anim/StateMotion.h"
#include "engine/content/FieldContext.h"

namespace engine {

struct TypeInfo;

enum class ParameterKind { Float, Int, Bool, Trigger };

template <>
struct EnumNames<ParameterKind> {
  static constexpr std::array<std::pair<ParameterKind, const char*>, 4> kValues{{
      {ParameterKind::Float, "Float"},
      {ParameterKind::Int, "Int"},
      {ParameterKind::Bool, "Bool"},
      {ParameterKind::Trigger, "Trigger"},
  }};
};

struct AnimationControllerParameter {
  std::string name;
  int nameHash = 0;
  ParameterKind type = ParameterKind::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

// IsTrue/IsFalse test bools and triggers; Above/Below floats and ints; Equal/NotEqual ints.
enum class ConditionTest { IsTrue, IsFalse, Above, Below, Equal, NotEqual };

template <>
struct EnumNames<ConditionTest> {
  static constexpr std::array<std::pair<ConditionTest, const char*>, 6> kValues{{
      {ConditionTest::IsTrue, "IsTrue"},
      {ConditionTest::IsFalse, "IsFalse"},
      {ConditionTest::Above, "Above"},
      {ConditionTest::Below, "Below"},
      {ConditionTest::Equal, "Equal"},
      {ConditionTest::NotEqual, "NotEqual"},
  }};
};

struct AnimatorCondition {
  ConditionTest mode = ConditionTest::IsTrue;
  int parameter = 0;  // index into AnimationController::parameters()
  float threshold = 0;
};

struct AnimatorStateTransition {
  int destination = 0;                        // state index within the layer
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  // Normalised time of the source state at which the transition may be taken, >= 0. Below 1 on a
  // looping state it comes round once per pass; otherwise it holds from that time on.
  float exitTime = 0;
  float duration = 0;                // seconds of blending from the source into the destination, >= 0
  bool canTransitionToSelf = false;  // any-state transitions: may restart the state playing
};

// A behaviour as the controller file configures it; each animator plays with copies.
struct StateBehaviourPrototype {
  const TypeInfo* type = nullptr;
  std::shared_ptr<StateBehaviour> prototype;
};

struct AnimatorState {
  std::string name;
  int stateNameHash = 0;
  int qualifiedNameHash = 0;
  StateMotion motion;
  float speed = 1;  // playback multiplier, >= 0
  bool loop = false;
  std::vector<AnimatorStateTransition> transitions;  // checked in order; the first that holds wins
  std::vector<StateBehaviourPrototype> behaviours;
};

struct AnimationControllerLayer {
  std::string name;
  float defaultWeight = 1;  // 0..1; the first layer always plays at full weight
  bool ikPass = false;      // whether the object's components get OnIkPass for this layer
  int defaultState = 0;
  std::vector<AnimatorState> states;
  // Checked before the playing state's own transitions.
  std::vector<AnimatorStateTransition> anyStateTransitions;

  [[nodiscard]] int FindState(int nameHash) const;  // -1 when absent
};

// A state machine asset: parameters with defaults, layers of states and transitions, and the
// clips they play. Immutable once read; animators share it and keep their playback apart.
//
// Content form:
//   {"parameters": [{"name": "Speed", "type": "Float", "default": 0}, {"name": "Jump", "type": "Trigger"}],
//    "clips": {"Idle": { ...clip... }},
//    "layers": [{"name": "Base Layer", "weight": 1, "ikPass": true, "defaultState": "Idle",
//      "states": [{"name": "Idle", "clip": "Idle", "speed": 1, "loop": true,
//                  "behaviours": [{"type": "SomeBehaviour", "fields": {...}}],
//                  "transitions": [{"to": "Jump", "conditions": [{"parameter": "Jump", "mode": "IsTrue"}],
//                                   "exitTime": 0.9, "duration": 0.1}]},
//                 {"name": "Move", "blendTree": {"type": "2D", "parameters": ["Hor", "Ver"],
//                    "children": [{"clip": "clips/Walk.json", "position": [0, 1]}, ...]}}],
//      "anyStateTransitions": [{"to": "Dead", "conditions": [...], "canTransitionToSelf": false}]}]}
// A "clip" names an entry of "clips" or else is the content path of a clip file. A 1D blend tree
// has "parameter" and children with "threshold". A transition needs an exit time, conditions, or
// both.
class AnimationController {
 public:
  AnimationController(std::string name, std::vector<AnimationControllerParameter> parameters,
                      std::vector<AnimationControllerLayer> layers,
                      std::vector<std::shared_ptr<const AnimationClip>> clips);

  // Reads the content form; behaviour types come from the world's type registry and clip files
  // from its assets. Throws ContentError naming the file and the JSON path.
  static std::shared_ptr<AnimationController> Read(World& world, const Json& document,
                                                   const std::string& file);

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::vector<AnimationControllerParameter>& parameters() const { return parameters_; }
  [[nodiscard]] const std::vector<AnimationControllerLayer>& layers() const { return layers_; }
  // Every distinct clip the states play; StateMotion::Child::clipIndex points in here.
  [[nodiscard]] const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return clips_; }

  [[nodiscard]] int FindParameter(int nameHash) const;  // -1 when absent
  [[nodiscard]] int FindLayer(std::string_view layerName) const;

 private:
  std::string name_;
  std::vector<AnimationControllerParameter> parameters_;
  std::vector<AnimationControllerLayer> layers_;
  std::vector<std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace engine
