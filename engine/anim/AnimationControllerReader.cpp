/*
 * Parses a controller document from the top down, turning each name in it into an index or a
 * shared pointer. The order matters: parameters come first because conditions and blend trees look
 * them up in parameters_, then the inline clips, which clip references search before turning to
 * files, then the layers. While states are read, clips_ collects the clips they use. The shared
 * context_ carries the JSON path, which the Step objects extend, so a failure in a nested reader
 * names the place reached. Failing throws, so code after a check may rely on what was checked.
 */
#include "engine/anim/AnimationControllerReader.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/AnimatorNameHash.h"
#include "engine/anim/StrictJsonObject.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using ParameterType = ParameterKind;

// Calls `read` for each item of the array at `key` (absent: none), with the path stepped in.
template <class ReadItem>
void ForEachItem(const StrictJsonObject& owner, const char* key, ReadItem read) {
  // An absent key and an empty array both give no items; callers that need at least one check the
  // result themselves.
  if (!owner.Has(key)) {
    return;
  }
  ReadContext& context = owner.context();
  // Stepping in before the array check makes that failure point at the key itself and not at its
  // owner.
  ReadContext::Step step(context, key);
  const Json& items = owner.Raw(key);
  if (!items.is_array()) {
    context.Fail("an array");
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    ReadContext::Step itemStep(context, i);
    read(items[i]);
  }
}

// Gives the position of the first equal name, or -1. ReadLayer uses it to spot duplicates, and
// transitions use it to find their destination.
int IndexOfName(const std::vector<std::string>& names, const std::string& name) {
  const auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// Decides which tests a condition may apply to a parameter type; ReadCondition refuses the other
// pairings. ModesFor words the same table for the error message, so a change here needs one there.
bool ModeFits(ConditionTest mode, ParameterType type) {
  switch (mode) {
    case ConditionTest::IsTrue:
      return type == ParameterType::Bool || type == ParameterType::Trigger;
    case ConditionTest::IsFalse:
      // Triggers are left out, so a condition on a trigger can only ask whether it is set.
      return type == ParameterType::Bool;
    case ConditionTest::Above:
    case ConditionTest::Below:
      return type == ParameterType::Float || type == ParameterType::Int;
    case ConditionTest::Equal:
    case ConditionTest::NotEqual:
      // Equality is for Int alone; a Float can only be compared with Above or Below.
      return type == ParameterType::Int;
  }
  return false;
}

const char* ModesFor(ParameterType type) {
  switch (type) {
    case ParameterType::Float:
      return "Above or Below";
    case ParameterType::Int:
      return "Above, Below, Equal or NotEqual";
    case ParameterType::Bool:
      return "IsTrue or IsFalse";
    case ParameterType::Trigger:
      return "IsTrue";
  }
  return "";
}

}  // namespace

// The parameter has been moved from by the time context_ is built, so context_ takes the member
// file_, which is declared before it and therefore already initialised.
AnimationControllerReader::AnimationControllerReader(World& world, std::string file)
    : world_(world), file_(std::move(file)), context_(world, file_) {}

std::shared_ptr<AnimationController> AnimationControllerReader::Read(const Json& document) {
  const StrictJsonObject root(document, context_, {"parameters", "clips", "layers"},
                              "an animation controller");
  ForEachItem(root, "parameters", [&](const Json& item) { ReadParameters(item); });
  if (root.Has("clips")) {
    // The step lasts until the end of this block, so errors inside a clip carry "clips" in their
    // path while the layers read afterwards do not.
    ReadContext::Step step(context_, "clips");
    ReadInlineClips(root.Raw("clips"));
  }
  std::vector<AnimationControllerLayer> layers;
  ForEachItem(root, "layers", [&](const Json& item) { layers.push_back(ReadLayer(item)); });
  // Catches a missing key as well as an empty array, since ForEachItem adds nothing in either
  // case.
  if (layers.empty()) {
    context_.Fail("a \"layers\" array with at least one layer");
  }
  // Moves the collected parameters and clips out of the reader, which leaves it fit for one
  // document only. Indexes stored in the layers stay valid because moving a vector keeps the order
  // of its elements.
  return std::make_shared<AnimationController>(file_, std::move(parameters_), std::move(layers),
                                               std::move(clips_));
}

// Appends one parameter to parameters_. Its position there is the index that conditions and blend
// trees store, so the list must not be reordered afterwards.
void AnimationControllerReader::ReadParameters(const Json& value) {
  const StrictJsonObject object(value, context_, {"name", "type", "default"}, "a parameter");
  AnimationControllerParameter parameter;
  parameter.name = object.Required<std::string>("name", "the parameter's name");
  parameter.nameHash = AnimatorNameHash(parameter.name);
  parameter.type = object.Required<ParameterType>("type", "Float, Int, Bool or Trigger");
  for (const AnimationControllerParameter& earlier : parameters_) {
    // Compares hashes and not names because AnimationController::FindParameter looks up by hash;
    // two different names with equal hashes would be indistinguishable there and are refused too.
    if (earlier.nameHash == parameter.nameHash) {
      object.FailAt("name", "a name no other parameter has (\"" + parameter.name + "\" is taken)");
    }
  }
  // Reads "default" as the parameter's own type and fills just the matching field; the other
  // default fields keep 0 or false.
  switch (parameter.type) {
    case ParameterType::Float:
      parameter.defaultFloat = object.Optional<float>("default", 0.0f);
      break;
    case ParameterType::Int:
      parameter.defaultInt = object.Optional<int>("default", 0);
      break;
    case ParameterType::Bool:
      parameter.defaultBool = object.Optional<bool>("default", false);
      break;
    case ParameterType::Trigger:
      if (object.Has("default")) {
        object.FailAt("default", "no default: a trigger starts unset");
      }
      break;
  }
  parameters_.push_back(std::move(parameter));
}

void AnimationControllerReader::ReadInlineClips(const Json& value) {
  if (!value.is_object()) {
    context_.Fail("an object of clip names to clips");
  }
  for (const auto& [name, clip] : value.items()) {
    ReadContext::Step step(context_, name);
    // The clip's full name joins file and key: entry "Idle" of "hero.json" becomes
    // "hero.json#Idle". The map below is keyed by the bare "Idle", which is what states write.
    std::shared_ptr<const AnimationClip> read = AnimationClip::Read(clip, context_, file_ + "#" + name);
    // Goes into the lookup map, not clips_: an inline clip that no state uses never reaches the
    // finished controller.
    inlineClips_.emplace(name, read);
  }
}

// Walks "states" twice: once for the names, once for the contents. Both walks add one entry per
// item in file order, so an index into stateNames is also the index into layer.states.
AnimationControllerLayer AnimationControllerReader::ReadLayer(const Json& value) {
  const StrictJsonObject object(value, context_,
                                {"name", "weight", "ikPass", "defaultState", "states", "anyStateTransitions"},
                                "a layer");
  AnimationControllerLayer layer;
  layer.name = object.Required<std::string>("name", "the layer's name");
  layer.defaultWeight = object.Optional<float>("weight", 1.0f);
  if (layer.defaultWeight < 0 || layer.defaultWeight > 1) {
    object.FailAt("weight", "a weight within 0..1");
  }
  layer.ikPass = object.Optional<bool>("ikPass", false);

  // State names first, so that transitions may point at states further down.
  std::vector<std::string> stateNames;
  // With the names known up front, a transition in state 0 to a state listed third resolves to
  // destination 2 before that state has been read.
  ForEachItem(object, "states", [&](const Json& item) {
    const StrictJsonObject state(item, context_,
                                 {"name", "clip", "blendTree", "speed", "loop", "transitions", "behaviours"},
                                 "a state");
    const auto name = state.Required<std::string>("name", "the state's name");
    // Names must be unique within the layer because transitions and "defaultState" refer to states
    // by name; another layer may use the same name.
    if (IndexOfName(stateNames, name) >= 0) {
      state.FailAt("name", "a name no other state of the layer has (\"" + name + "\" is taken)");
    }
    stateNames.push_back(name);
  });
  if (stateNames.empty()) {
    context_.Fail("a \"states\" array with at least one state");
  }
  // ReadState gets the layer while it is still being filled and takes only its name from it, so
  // the name has to be set before this point.
  ForEachItem(object, "states",
              [&](const Json& item) { layer.states.push_back(ReadState(item, layer, stateNames)); });
  ForEachItem(object, "anyStateTransitions", [&](const Json& item) {
    layer.anyStateTransitions.push_back(ReadTransition(item, stateNames, true));
  });

  // Without the key, defaultState keeps its initial 0 and the layer starts in the first state
  // listed.
  if (object.Has("defaultState")) {
    const auto name = object.Required<std::string>("defaultState", "");
    layer.defaultState = IndexOfName(stateNames, name);
    // IndexOfName's -1 must not leave this function, as defaultState is meant to index
    // layer.states.
    if (layer.defaultState < 0) {
      object.FailAt("defaultState", "the name of one of the layer's states (no state \"" + name + "\")");
    }
  }
  return layer;
}

// Builds one state from its JSON. The name was already required and checked for duplicates in
// ReadLayer's first pass; stateNames is passed on so that the transitions can find their
// destinations.
AnimatorState AnimationControllerReader::ReadState(const Json& value, const AnimationControllerLayer& layer,
                                                   const std::vector<std::string>& stateNames) {
  const StrictJsonObject object(value, context_,
                                {"name", "clip", "blendTree", "speed", "loop", "transitions", "behaviours"},
                                "a state");
  std::string name = object.Required<std::string>("name", "");
  AnimatorState state{
      .name = std::move(name), .motion = ReadMotion(object), .transitions = {}, .behaviours = {}};
  state.stateNameHash = AnimatorNameHash(state.name);
  // The qualified form puts the layer's name and a dot in front, so "Idle" in "Base Layer" is
  // hashed as "Base Layer.Idle" and can be told from an "Idle" elsewhere.
  state.qualifiedNameHash = AnimatorNameHash(layer.name + "." + state.name);
  state.speed = object.Optional<float>("speed", 1.0f);
  // Zero is accepted as a speed; only negative values are refused.
  if (state.speed < 0) {
    object.FailAt("speed", "a speed multiplier of 0 or more");
  }
  state.loop = object.Optional<bool>("loop", false);
  ForEachItem(object, "transitions", [&](const Json& item) {
    state.transitions.push_back(ReadTransition(item, stateNames, false));
  });
  ForEachItem(object, "behaviours",
              [&](const Json& item) { state.behaviours.push_back(ReadBehaviour(item)); });
  return state;
}

StateMotion AnimationControllerReader::ReadMotion(const StrictJsonObject& state) {
  // The two answers are equal when both keys are present or both are missing, so one comparison
  // refuses both mistakes.
  if (state.Has("clip") == state.Has("blendTree")) {
    context_.Fail("exactly one of \"clip\" or \"blendTree\": what the state plays");
  }
  if (state.Has("clip")) {
    return StateMotion::Single(ReadClipReference(state));
  }
  ReadContext::Step step(context_, "blendTree");
  return ReadBlendTree(state.Raw("blendTree"));
}

// Resolves the "clip" key of a state or a blend tree child and registers the clip in clips_. Names
// of inline clips win: a file path is tried only when no entry of "clips" has that name.
StateMotion::Child AnimationControllerReader::ReadClipReference(const StrictJsonObject& owner) {
  const auto name =
      owner.Required<std::string>("clip", "the name of a clip of \"clips\" or a clip file's path");
  std::shared_ptr<const AnimationClip> clip;
  if (const auto inlineClip = inlineClips_.find(name); inlineClip != inlineClips_.end()) {
    clip = inlineClip->second;
  } else {
    std::filesystem::path file;
    try {
      // A ContentError from resolving the path is caught and raised again through FailAt, so that
      // the message points at the "clip" key in the controller and still includes the original
      // reason.
      file = AssetsOf(world_).Resolve(name);
    } catch (const ContentError& error) {
      owner.FailAt("clip", std::string("a clip path inside the content folder (") + error.what() + ")");
    }
    // Checked before loading so that a misspelt inline name gets a message covering both possible
    // meanings, an entry of "clips" or a file.
    if (!std::filesystem::is_regular_file(file)) {
      owner.FailAt("clip", "the name of a clip of \"clips\" or the path of a clip file (there is neither \"" +
                               name + "\")");
    }
    clip = AssetsOf(world_).Load<AnimationClip>(name);
  }
  // Clips are told apart by pointer, so two states naming the same inline clip share one slot. A
  // new clip goes to the end: with two already listed it gets index 2, and earlier indexes do not
  // change.
  auto known = std::find(clips_.begin(), clips_.end(), clip);
  if (known == clips_.end()) {
    known = clips_.insert(clips_.end(), clip);
  }
  // begin() is taken after the insertion, and known is the iterator insert returned, so the
  // subtraction holds even if the vector has reallocated.
  return {.clip = clip, .clipIndex = static_cast<int>(known - clips_.begin())};
}

// Reads the children first, then the parameters that drive them. Each child takes its place from
// "position" in a 2D tree, or from "threshold", kept in position.x, in a 1D tree.
StateMotion AnimationControllerReader::ReadBlendTree(const Json& value) {
  const StrictJsonObject tree(value, context_, {"type", "parameter", "parameters", "children"},
                              "a blend tree");
  const auto type = tree.Required<std::string>("type", "\"1D\" or \"2D\"");
  if (type != "1D" && type != "2D") {
    tree.FailAt("type", "\"1D\" or \"2D\"");
  }
  const bool twoDimensional = type == "2D";
  std::vector<StateMotion::Child> children;
  ForEachItem(tree, "children", [&](const Json& item) {
    // The tree's type selects which place key is listed as allowed for the child, so the two forms
    // are not mixed within one tree.
    const StrictJsonObject child(item, context_, {"clip", twoDimensional ? "position" : "threshold"},
                                 "a blend tree child");
    StateMotion::Child read = ReadClipReference(child);
    if (twoDimensional) {
      read.position = child.Required<Vector2>("position", "the child's [x, y] in parameter space");
    } else {
      read.position.x =
          child.Required<float>("threshold", "the parameter value at which the child plays alone");
    }
    // Two children at one place would leave the blend between them undefined. In a 1D tree
    // position.y is left untouched in each child, so this comparison turns on the threshold alone.
    for (const StateMotion::Child& earlier : children) {
      if (earlier.position == read.position) {
        child.FailAt(twoDimensional ? "position" : "threshold", "a place no other child of the tree has");
      }
    }
    children.push_back(std::move(read));
  });
  if (children.empty()) {
    context_.Fail("a \"children\" array with at least one child");
  }
  if (!twoDimensional) {
    if (!tree.Has("parameter")) {
      context_.Fail("a \"parameter\" key: the float parameter the tree blends by");
    }
    ReadContext::Step step(context_, "parameter");
    const int parameter = FloatParameterIndex(tree.Raw("parameter"));
    // The file may list thresholds in any order: 1, 0, 0.5 becomes 0, 0.5, 1. Each child carries
    // its own clipIndex, so sorting does not disturb the link to clips_.
    std::sort(children.begin(), children.end(), [](const StateMotion::Child& a, const StateMotion::Child& b) {
      return a.position.x < b.position.x;
    });
    return StateMotion::Blend1D(parameter, std::move(children));
  }
  // The presence test comes first, so Raw is asked only for a key that exists; a list of one or
  // three names is refused as well.
  if (!tree.Has("parameters") || !tree.Raw("parameters").is_array() || tree.Raw("parameters").size() != 2) {
    context_.Fail("a \"parameters\" key: the two float parameters [x, y] the tree blends by");
  }
  ReadContext::Step step(context_, "parameters");
  int axes[2] = {0, 0};
  for (std::size_t axis = 0; axis < 2; ++axis) {
    ReadContext::Step axisStep(context_, axis);
    // Order counts: the first name drives position.x and the second position.y. The axis step
    // makes an error point at the name that caused it.
    axes[axis] = FloatParameterIndex(tree.Raw("parameters")[axis]);
  }
  return StateMotion::Blend2D(axes[0], axes[1], std::move(children));
}

// Takes a bare JSON value instead of an owner and key because in a 2D tree the name is an array
// element. The caller must have stepped context_ to that value, since failures are reported at the
// current path.
int AnimationControllerReader::FloatParameterIndex(const Json& name) {
  std::string parameterName;
  FieldTraits<std::string>::Read(name, parameterName, context_);
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == parameterName) {
      if (parameters_[i].type != ParameterType::Float) {
        context_.Fail("a Float parameter (\"" + parameterName + "\" is not one)");
      }
      return static_cast<int>(i);
    }
  }
  context_.Fail("the name of a declared parameter (no parameter \"" + parameterName + "\")");
}

// Reads a transition of a state or of the layer's any-state list. The destination becomes an index
// within the same layer, so a transition cannot lead into another layer.
AnimatorStateTransition AnimationControllerReader::ReadTransition(const Json& value,
                                                                  const std::vector<std::string>& stateNames,
                                                                  bool fromAnyState) {
  // Only the any-state form lists "canTransitionToSelf" among its keys.
  const StrictJsonObject object =
      fromAnyState
          ? StrictJsonObject(value, context_,
                             {"to", "conditions", "exitTime", "duration", "canTransitionToSelf"},
                             "a transition")
          : StrictJsonObject(value, context_, {"to", "conditions", "exitTime", "duration"}, "a transition");
  AnimatorStateTransition transition;
  const auto to = object.Required<std::string>("to", "the name of the destination state");
  transition.destination = IndexOfName(stateNames, to);
  if (transition.destination < 0) {
    object.FailAt("to", "the name of one of the layer's states (no state \"" + to + "\")");
  }
  ForEachItem(object, "conditions",
              [&](const Json& item) { transition.conditions.push_back(ReadCondition(item)); });
  // The flag records that the key was present, because an explicit exit time of 0 would otherwise
  // look the same as none.
  transition.hasExitTime = object.Has("exitTime");
  transition.exitTime = object.Optional<float>("exitTime", 0.0f);
  if (transition.exitTime < 0) {
    object.FailAt("exitTime", "a normalised time of 0 or more");
  }
  transition.duration = object.Optional<float>("duration", 0.0f);
  if (transition.duration < 0) {
    object.FailAt("duration", "a blend duration in seconds of 0 or more");
  }
  transition.canTransitionToSelf = object.Optional<bool>("canTransitionToSelf", false);
  // Tests the flag and not the value, so "exitTime": 0 without conditions is accepted.
  if (!transition.hasExitTime && transition.conditions.empty()) {
    context_.Fail(
        "an \"exitTime\" or at least one condition: otherwise the transition would fire every frame");
  }
  return transition;
}

// The parameter is resolved before the mode is judged, because its type decides which modes are
// allowed and which ones the error message offers.
AnimatorCondition AnimationControllerReader::ReadCondition(const Json& value) {
  const StrictJsonObject object(value, context_, {"parameter", "mode", "threshold"}, "a condition");
  AnimatorCondition condition;
  condition.parameter = ParameterIndex(object, "parameter");
  condition.mode = object.Required<ConditionTest>("mode", "IsTrue, IsFalse, Above, Below, Equal or NotEqual");
  // The index is within range here, as ParameterIndex throws for an unknown name.
  const AnimationControllerParameter& parameter = parameters_[static_cast<std::size_t>(condition.parameter)];
  if (!ModeFits(condition.mode, parameter.type)) {
    // The type's name is fetched by using the enum value as a position in kValues, so that table
    // must list the kinds in the order the enum declares them.
    object.FailAt("mode",
                  std::string("a mode for a ") +
                      EnumNames<ParameterType>::kValues[static_cast<std::size_t>(parameter.type)].second +
                      " parameter: " + ModesFor(parameter.type));
  }
  const bool comparesValue =
      condition.mode != ConditionTest::IsTrue && condition.mode != ConditionTest::IsFalse;
  // The four comparing modes must have a threshold, which is stored as a float for Int parameters
  // too; the other two must not have one.
  if (comparesValue) {
    condition.threshold = object.Required<float>("threshold", "the value the parameter is compared with");
  } else if (object.Has("threshold")) {
    object.FailAt("threshold", "no threshold: IsTrue and IsFalse test the parameter itself");
  }
  return condition;
}

// Accepts a parameter of any type and leaves the type check to the caller, unlike
// FloatParameterIndex.
int AnimationControllerReader::ParameterIndex(const StrictJsonObject& owner, const char* key) {
  const auto name = owner.Required<std::string>(key, "the name of a declared parameter");
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) {
      return static_cast<int>(i);
    }
  }
  owner.FailAt(key, "the name of a declared parameter (no parameter \"" + name + "\")");
}

// Creates an instance of the named type and fills in its configured fields, giving the prototype
// that is stored with the state.
StateBehaviourPrototype AnimationControllerReader::ReadBehaviour(const Json& value) {
  const StrictJsonObject object(value, context_, {"type", "fields"}, "a state behaviour");
  const auto typeName = object.Required<std::string>("type", "the registered name of a state behaviour type");
  const TypeInfo* type = TypesOf(world_).Find(typeName);
  // An unregistered type, or one without a factory, gives null here. The cast below turns null, or
  // an object of another class, into null as well, so a single check covers every case.
  std::shared_ptr<DataAsset> instance = type && type->createDataAsset ? type->createDataAsset() : nullptr;
  auto behaviour = std::dynamic_pointer_cast<StateBehaviour>(instance);
  if (!behaviour) {
    object.FailAt("type", "the registered name of a StateBehaviour type (\"" + typeName +
                              (type ? "\" is not one)" : "\" is not registered)"));
  }
  if (object.Has("fields")) {
    ReadContext::Step step(context_, "fields");
    // type cannot be null at this point, since behaviour exists only if its factory ran. The
    // values are written into the new instance itself; without "fields" it stays as the factory
    // made it.
    field_detail::ReadRecord(object.Raw("fields"), type->FieldsOf(*behaviour), *type, context_);
  }
  return {.type = type, .prototype = std::move(behaviour)};
}

}  // namespace engine
