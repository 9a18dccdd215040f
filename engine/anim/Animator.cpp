/*
 * Drives one animator. EnsurePlayback builds the playback for the current controller on first
 * need, and the parameter, layer and state methods go through it before they touch playback_.
 * Animate advances the playback, which fills a list of happenings; Dispatch hands these to clip
 * events and state behaviours, and only if it reports the animator intact are the pose applied and
 * the IK pass run. Callbacks may destroy, disable or rebind the animator, so the steps after them
 * depend on a Ref to itself and on generation_, which goes up with every playback built.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <string>

#include "engine/anim/AnimationEventCall.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorPlayback.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using ParameterType = ParameterKind;

// Uses the enumerator's value as index, so the name table must list the kinds in enumerator order,
// from 0 and without gaps.
const char* ParameterTypeName(ParameterType type) {
  return EnumNames<ParameterType>::kValues[static_cast<std::size_t>(type)].second;
}

// The id overloads pass an empty name, so a message reads "with id 42" for them and shows the
// quoted name otherwise.
std::string Quoted(int id, std::string_view name) {
  return name.empty() ? "with id " + std::to_string(id) : "\"" + std::string(name) + "\"";
}

// Reported parameters are keyed by id; this key is no id's, it stands for the missing controller.
constexpr int kNoControllerKey = 0;

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Reflect(TypeBuilder<Animator>& type) {
  type.Name("Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("humanBones", &Animator::humanBones)
      .Working("parameters", &Animator::ParameterValues)
      .Working("layers", &Animator::LayerStates);
}

// The read-only counterpart of EnsurePlayback: it builds nothing, and gives nullptr when the
// playback still belongs to a controller that has since been replaced. State dumps can thus look
// without starting or restarting playback.
const AnimatorPlayback* Animator::CurrentPlayback() const {
  return controller && playback_ && playback_->sharedController() == controller.shared() ? playback_.get()
                                                                                         : nullptr;
}

Json Animator::ParameterValues() const {
  Json values = Json::object();
  if (!controller) {
    return values;
  }
  const AnimatorPlayback* playback = CurrentPlayback();
  const std::vector<AnimationControllerParameter>& parameters = controller->parameters();
  for (std::size_t index = 0; index < parameters.size(); ++index) {
    const AnimationControllerParameter& parameter = parameters[index];
    // A parameter's position in the controller is also its slot in the playback's values, so one
    // index serves both.
    const int slot = static_cast<int>(index);
    Json value;
    switch (parameter.type) {
      case ParameterType::Float:
        value = playback ? playback->parameters().Float(slot) : parameter.defaultFloat;
        break;
      case ParameterType::Int:
        value = playback ? playback->parameters().Int(slot) : parameter.defaultInt;
        break;
      // A trigger is stored as a bool, so both kinds are read the same way.
      case ParameterType::Bool:
      case ParameterType::Trigger:
        value = playback ? playback->parameters().Bool(slot) : parameter.defaultBool;
        break;
    }
    values[parameter.name] = {{"kind", ParameterTypeName(parameter.type)}, {"value", std::move(value)}};
  }
  return values;
}

Json Animator::LayerStates() const {
  Json layers = Json::array();
  if (!controller) {
    return layers;
  }
  const AnimatorPlayback* playback = CurrentPlayback();
  // Gives null for an index outside the layer's states: with 2 states, both -1 (what a failed
  // lookup gives) and 2 come out as null.
  const auto stateName = [](const AnimationControllerLayer& layer, int state) {
    return state >= 0 && state < static_cast<int>(layer.states.size())
               ? Json(layer.states[static_cast<std::size_t>(state)].name)
               : Json(nullptr);
  };
  for (std::size_t index = 0; index < controller->layers().size(); ++index) {
    const AnimationControllerLayer& definition = controller->layers()[index];
    Json entry = {{"name", definition.name}, {"transition", nullptr}};
    // No playback for this controller yet, so the entry shows the default state at time 0, and its
    // transition stays null.
    if (!playback) {
      entry["state"] = stateName(definition, definition.defaultState);
      entry["normalisedTime"] = 0.0;
      layers.push_back(std::move(entry));
      continue;
    }
    // The same index fits both lists because CurrentPlayback only returns a playback made from
    // this very controller.
    const AnimatorLayerPlayback& layer = playback->layers()[index];
    const StateInfo current = layer.CurrentInfo(playback->parameters());
    // The info carries the state's name hash, not its index, so the index is looked up again to
    // get the readable name.
    entry["state"] = stateName(definition, definition.FindState(current.stateNameHash));
    entry["normalisedTime"] = current.normalisedTime;
    if (layer.inTransition()) {
      entry["transition"] = {{"to", stateName(definition, layer.next().state)},
                             {"normalisedTime", layer.next().normalisedTime},
                             {"progress", layer.transitionProgress()}};
    }
    layers.push_back(std::move(entry));
  }
  return layers;
}

void Animator::OnEnabled() {
  world().System<AnimationSystem>().Add(*this);
}

void Animator::OnDisabled() {
  world().System<AnimationSystem>().Remove(*this);
}

// Const, with mutable members, so that getters can start playback too. The test compares which
// controller object is shared, not its content: assigning the same one again keeps the running
// playback, while another one replaces it. Without a controller the old playback is dropped and
// the result is nullptr, which callers must check.
AnimatorPlayback* Animator::EnsurePlayback() const {
  if (!controller) {
    playback_.reset();
    return nullptr;
  }
  if (!playback_ || playback_->sharedController() != controller.shared()) {
    // The old playback is destroyed before the new one is constructed, so the two do not exist
    // side by side on the same rig.
    playback_.reset();
    playback_ = std::make_unique<AnimatorPlayback>(controller.shared(), transform(), humanBones);
    // Lets a callback loop that remembered the earlier number see that its playback is gone.
    ++generation_;
  }
  return playback_.get();
}

// The reset is what forces a rebuild, as EnsurePlayback would otherwise keep a playback whose
// controller has not changed. When called from a callback, the new generation also stops the
// dispatch or IK pass in progress.
void Animator::Rebind() {
  playback_.reset();
  EnsurePlayback();
}

// The set belongs to this animator and is not cleared when the playback is rebuilt, so a key that
// was reported once stays quiet from then on.
void Animator::ReportOnce(int key, const std::string& text) const {
  if (reported_.insert(key).second) {
    Log::Warning("Animator on \"" + sceneObject().HierarchyPath() + "\": " + text, &sceneObject());
  }
}

// The common gate of the parameter methods: it ensures a playback, finds the parameter and checks
// its type. The name serves only the messages; the lookup goes by id. A result of 0 or more also
// guarantees that playback_ is set and matches the controller, which is why callers may
// dereference it without a check of their own.
int Animator::ParameterIndex(int id, std::string_view name,
                             std::initializer_list<ParameterKind> accepted) const {
  const AnimatorPlayback* playback = EnsurePlayback();
  if (!playback) {
    ReportOnce(kNoControllerKey, "no controller, so parameter " + Quoted(id, name) + " cannot be used");
    return -1;
  }
  const int index = playback->controller().FindParameter(id);
  if (index < 0) {
    ReportOnce(id,
               "controller \"" + playback->controller().name() + "\" has no parameter " + Quoted(id, name));
    return -1;
  }
  const AnimationControllerParameter& parameter =
      playback->controller().parameters()[static_cast<std::size_t>(index)];
  if (std::find(accepted.begin(), accepted.end(), parameter.type) == accepted.end()) {
    // Names only the first accepted type: GetBool on an int parameter says it is not a Bool,
    // though a trigger would do as well.
    ReportOnce(id, "parameter \"" + parameter.name + "\" is a " + ParameterTypeName(parameter.type) +
                       ", not a " + ParameterTypeName(*accepted.begin()));
    return -1;
  }
  return index;
}

void Animator::SetFloat(std::string_view name, float value) {
  // The name is hashed to the same id the other overload takes, and is passed along only so a
  // warning can show it.
  if (const int index = ParameterIndex(HashName(name), name, {ParameterType::Float}); index >= 0) {
    playback_->parameters().SetFloat(index, value);
  }
}

void Animator::SetFloat(int id, float value) {
  if (const int index = ParameterIndex(id, {}, {ParameterType::Float}); index >= 0) {
    playback_->parameters().SetFloat(index, value);
  }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  if (const int index = ParameterIndex(HashName(name), name, {ParameterType::Float}); index >= 0) {
    playback_->parameters().DampFloat(index, value, dampTime, deltaTime);
  }
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
  if (const int index = ParameterIndex(id, {}, {ParameterType::Float}); index >= 0) {
    playback_->parameters().DampFloat(index, value, dampTime, deltaTime);
  }
}

float Animator::GetFloat(std::string_view name) const {
  // A getter may build the playback here, so playback_ must not be read before this call.
  const int index = ParameterIndex(HashName(name), name, {ParameterType::Float});
  return index >= 0 ? playback_->parameters().Float(index) : 0.0f;
}

float Animator::GetFloat(int id) const {
  const int index = ParameterIndex(id, {}, {ParameterType::Float});
  return index >= 0 ? playback_->parameters().Float(index) : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (const int index = ParameterIndex(HashName(name), name, {ParameterType::Int}); index >= 0) {
    playback_->parameters().SetInt(index, value);
  }
}

void Animator::SetInteger(int id, int value) {
  if (const int index = ParameterIndex(id, {}, {ParameterType::Int}); index >= 0) {
    playback_->parameters().SetInt(index, value);
  }
}

int Animator::GetInteger(std::string_view name) const {
  const int index = ParameterIndex(HashName(name), name, {ParameterType::Int});
  return index >= 0 ? playback_->parameters().Int(index) : 0;
}

int Animator::GetInteger(int id) const {
  const int index = ParameterIndex(id, {}, {ParameterType::Int});
  return index >= 0 ? playback_->parameters().Int(index) : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  // Triggers are not accepted here, although they share the bool storage; SetTrigger and
  // ResetTrigger change those.
  if (const int index = ParameterIndex(HashName(name), name, {ParameterType::Bool}); index >= 0) {
    playback_->parameters().SetBool(index, value);
  }
}

void Animator::SetBool(int id, bool value) {
  if (const int index = ParameterIndex(id, {}, {ParameterType::Bool}); index >= 0) {
    playback_->parameters().SetBool(index, value);
  }
}

bool Animator::GetBool(std::string_view name) const {
  // Bool comes first because the mismatch message names the first type in the list.
  const int index = ParameterIndex(HashName(name), name, {ParameterType::Bool, ParameterType::Trigger});
  return index >= 0 && playback_->parameters().Bool(index);
}

bool Animator::GetBool(int id) const {
  const int index = ParameterIndex(id, {}, {ParameterType::Bool, ParameterType::Trigger});
  return index >= 0 && playback_->parameters().Bool(index);
}

void Animator::SetTrigger(std::string_view name) {
  if (const int index = ParameterIndex(HashName(name), name, {ParameterType::Trigger}); index >= 0) {
    // Sets the slot a transition's conditions look at; this method itself moves no state.
    playback_->parameters().SetBool(index, true);
  }
}

void Animator::SetTrigger(int id) {
  if (const int index = ParameterIndex(id, {}, {ParameterType::Trigger}); index >= 0) {
    playback_->parameters().SetBool(index, true);
  }
}

void Animator::ResetTrigger(std::string_view name) {
  if (const int index = ParameterIndex(HashName(name), name, {ParameterType::Trigger}); index >= 0) {
    playback_->parameters().SetBool(index, false);
  }
}

void Animator::ResetTrigger(int id) {
  if (const int index = ParameterIndex(id, {}, {ParameterType::Trigger}); index >= 0) {
    playback_->parameters().SetBool(index, false);
  }
}

int Animator::layerCount() const {
  const AnimatorPlayback* playback = EnsurePlayback();
  return playback ? static_cast<int>(playback->layers().size()) : 0;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
  const AnimatorPlayback* playback = EnsurePlayback();
  return playback ? playback->controller().FindLayer(layerName) : -1;
}

// The range check behind the layer methods. A nullptr means either no controller or an index out
// of range; any other result means playback_ is set, so callers may go on to use it directly.
const AnimatorLayerPlayback* Animator::Layer(int layer) const {
  const AnimatorPlayback* playback = EnsurePlayback();
  if (!playback || layer < 0 || layer >= static_cast<int>(playback->layers().size())) {
    return nullptr;
  }
  return &playback->layers()[static_cast<std::size_t>(layer)];
}

float Animator::LayerWeight(int layer) const {
  const AnimatorLayerPlayback* playback = Layer(layer);
  return playback ? playback->weight() : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // Used only as the check, since Layer() returns a const pointer; the change goes through
  // playback_ with the same index.
  if (Layer(layer)) {
    playback_->layers()[static_cast<std::size_t>(layer)].SetWeight(weight);
  }
}

StateInfo Animator::GetCurrentStateInfo(int layer) const {
  const AnimatorLayerPlayback* playback = Layer(layer);
  return playback ? playback->CurrentInfo(playback_->parameters()) : StateInfo{};
}

StateInfo Animator::GetNextStateInfo(int layer) const {
  const AnimatorLayerPlayback* playback = Layer(layer);
  // Outside a transition the next state is not read, and the caller gets a default StateInfo.
  return playback && playback->inTransition() ? playback->Info(playback->next()) : StateInfo{};
}

bool Animator::IsTransitioning(int layer) const {
  const AnimatorLayerPlayback* playback = Layer(layer);
  return playback && playback->inTransition();
}

void Animator::Play(std::string_view stateName, int layer, float normalisedTime) {
  // Also taken when there is no controller. Unlike parameter problems, these warnings do not go
  // through ReportOnce, so they repeat with every call.
  if (!Layer(layer)) {
    Log::Warning("Animator on \"" + sceneObject().HierarchyPath() + "\": no layer " + std::to_string(layer) +
                     " to play \"" + std::string(stateName) + "\" on",
                 &sceneObject());
    return;
  }
  AnimatorLayerPlayback& playback = playback_->layers()[static_cast<std::size_t>(layer)];
  const int state = playback.definition().FindState(HashName(stateName));
  if (state < 0) {
    Log::Warning("Animator on \"" + sceneObject().HierarchyPath() + "\": layer \"" +
                     playback.definition().name + "\" has no state \"" + std::string(stateName) + "\"",
                 &sceneObject());
    return;
  }
  playback.Play(state, normalisedTime);
}

Transform* Animator::FindBone(HumanoidBone bone) const {
  return humanBones.Get(bone);
}

void Animator::SetGoalPositionWeight(IkGoal goal, float weight) {
  ik_.SetPositionWeight(goal, weight);
}

void Animator::SetGoalRotationWeight(IkGoal goal, float weight) {
  ik_.SetRotationWeight(goal, weight);
}

void Animator::SetGoalPosition(IkGoal goal, const Vector3& position) {
  ik_.SetPosition(goal, position);
}

void Animator::SetGoalRotation(IkGoal goal, const Quaternion& rotation) {
  ik_.SetRotation(goal, rotation);
}

void Animator::SetLookWeights(float weight, float bodyWeight, float headWeight, float eyesWeight,
                              float clampWeight) {
  ik_.SetLookWeights(weight, bodyWeight, headWeight, eyesWeight, clampWeight);
}

void Animator::SetLookTarget(const Vector3& position) {
  ik_.SetLookTarget(position);
}

// One frame's step, in fixed order: advance, callbacks, pose, IK. The callbacks run before the
// pose is written, so parameters they set reach the state machines only with the next Advance.
void Animator::Animate(float dt) {
  AnimatorPlayback* playback = EnsurePlayback();
  if (!playback) {
    return;
  }
  const Ref<Animator> self(this);
  // Callbacks may swap the controller; what the happenings point into must outlive them.
  const std::shared_ptr<AnimationController> playing = playback->sharedController();
  // Moved into a local so that the list being walked survives even if a callback destroys this
  // animator; moving it back at the end keeps its capacity for the next frame.
  std::vector<AnimatorHappening> happenings = std::move(happenings_);
  happenings.clear();
  // A negative speed counts as 0, so time stands still rather than running backwards: dt 0.02
  // gives 0.03 at speed 1.5 and 0 at speed -2.
  playback->Advance(dt * std::max(speed, 0.0f), happenings);
  const bool intact = Dispatch(happenings);
  // Must come before any member is touched, since the animator may have been destroyed during the
  // dispatch.
  if (!self) {
    return;
  }
  happenings_ = std::move(happenings);
  // When false, the playback pointer from above may be dangling, because a rebuild destroys the
  // old playback. The pose and IK are then left out for this frame.
  if (intact) {
    playback->ApplyPose();
    RunIKPass();
  }
}

// The order of the tests matters: the reference is checked first, because reading generation_ or
// isRunning() of a destroyed animator would touch freed memory.
bool Animator::StillPlaying(const Ref<Animator>& self, std::uint64_t generation) const {
  return self && generation_ == generation && isRunning();
}

// Happenings are handled in the order Advance listed them. The first one that ends this playback
// or disables the animator drops the remaining ones.
bool Animator::Dispatch(const std::vector<AnimatorHappening>& happenings) {
  const Ref<Animator> self(this);
  const std::uint64_t generation = generation_;
  for (const AnimatorHappening& happening : happenings) {
    if (happening.kind == AnimatorHappening::Kind::ClipEvent) {
      CallAnimationEvent(*this, *happening.clip, *happening.event);
    } else if (!CallBehaviours(happening)) {
      return false;
    }
    // The only such check after a clip event, as CallAnimationEvent returns nothing about what its
    // operations did.
    if (!StillPlaying(self, generation)) {
      return false;
    }
  }
  return true;
}

bool Animator::CallBehaviours(const AnimatorHappening& happening) {
  const Ref<Animator> self(this);
  const std::uint64_t generation = generation_;
  // A copy: a behaviour that swaps the controller must not pull the list from under the loop.
  const AnimatorPlayback::Behaviours behaviours = playback_->BehavioursOf(happening.layer, happening.state);
  // Clip events were sorted out by Dispatch, so a happening that is not an enter is treated as a
  // leave.
  const bool entering = happening.kind == AnimatorHappening::Kind::StateEnter;
  for (const auto& behaviour : behaviours) {
    world().Guarded(*this, entering ? "OnStateEntered" : "OnStateLeft", [&] {
      if (entering) {
        behaviour->OnStateEntered(*this, happening.info, happening.layer);
      } else {
        behaviour->OnStateLeft(*this, happening.info, happening.layer);
      }
    });
    // Checked after each behaviour, so those later in the list are not called on an animator that
    // was destroyed, disabled or rebound.
    if (!StillPlaying(self, generation)) {
      return false;
    }
  }
  return true;
}

// For each layer with the IK flag: clear the goals, let the running components set new ones, then
// solve. It must follow ApplyPose, because the solver adjusts the pose written there.
bool Animator::RunIKPass() {
  const Ref<Animator> self(this);
  const std::uint64_t generation = generation_;
  const auto& layers = playback_->controller().layers();
  for (std::size_t layer = 0; layer < layers.size(); ++layer) {
    if (!layers[layer].ikPass) {
      continue;
    }
    // All layers share ik_, so without this the goals of the previous layer would carry over into
    // this one.
    ik_.Clear();
    const int layerIndex = static_cast<int>(layer);
    // By index: a callback may add components to the object.
    for (std::size_t i = 0; i < sceneObject().components().size(); ++i) {
      Component* component = sceneObject().components()[i].get();
      // Asked anew for each component and layer, so one that an earlier callback disabled is
      // passed over.
      if (!component->isRunning()) {
        continue;
      }
      world().Guarded(*component, "OnIkPass", [&] { component->OnIkPass(layerIndex); });
      // Returns before the layer list or ik_ is used again, as neither can be relied on once the
      // playback was replaced or the animator destroyed.
      if (!StillPlaying(self, generation)) {
        return false;
      }
    }
    // Solved inside the loop, before the next layer's Clear() wipes the goals just collected.
    ik_.Solve(humanBones, transform());
  }
  return true;
}

}  // namespace engine
