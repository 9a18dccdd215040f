#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimatorIK.h"
#include "engine/anim/AnimatorLayerPlayback.h"
#include "engine/anim/AnimatorNameHash.h"
#include "engine/anim/HumanoidBoneMap.h"
#include "engine/anim/StateInfo.h"
#include "engine/content/AssetRef.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"

namespace engine {

class AnimatorPlayback;

// Plays an animation controller on the object's rig. Each frame, in the animation step, the
// layers' state machines advance, clip events call the named operations of the object's
// components, state behaviours hear states being entered and left, the pose is written to the
// bones, and then, for each layer with the IK pass, the object's components get
// OnIkPass(layerIndex) and the goals they set are solved.
//
// A disabled animator (or one on an inactive object) does none of this: its pose stays as it is
// and its states do not move on. Its parameters can still be set.
class Animator final : public Component {
 public:
  AssetRef<AnimationController> controller;  // changing it starts playback afresh
  float speed = 1;                           // playback multiplier of every layer; below 0 plays as 0
  HumanoidBoneMap humanBones;                // which of the rig's transforms is which humanoid bone

  Animator();
  ~Animator() override;

  static void Reflect(TypeBuilder<Animator>& type);

  // A name's id, for the id overloads below; compute it once and keep it.
  static constexpr int HashName(std::string_view name) { return AnimatorNameHash(name); }

  // Parameters, by name or by id. A parameter the controller does not have, or one of another
  // type, is logged once per animator and parameter and changes nothing; getters then return 0.
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  // Glides toward `value` over about `dampTime` seconds without passing it; `deltaTime` is the
  // time since the previous call (the frame or the physics step of the caller).
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  void SetFloat(int id, float value, float dampTime, float deltaTime);
  [[nodiscard]] float GetFloat(std::string_view name) const;
  [[nodiscard]] float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  [[nodiscard]] int GetInteger(std::string_view name) const;
  [[nodiscard]] int GetInteger(int id) const;
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  // Also reads a trigger: true while it is set and no transition has taken it.
  [[nodiscard]] bool GetBool(std::string_view name) const;
  [[nodiscard]] bool GetBool(int id) const;
  // A trigger stays set until a transition whose conditions use it is taken.
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);

  // Layers and states. A layer index out of range gives empty answers.
  [[nodiscard]] int layerCount() const;
  [[nodiscard]] int GetLayerIndex(std::string_view layerName) const;  // -1 when absent
  [[nodiscard]] float LayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);  // 0..1; the first layer always plays at full weight
  // The state the layer plays; during a transition, the state it is leaving.
  [[nodiscard]] StateInfo GetCurrentStateInfo(int layer) const;
  // During a transition, the state the layer is moving to; otherwise empty.
  [[nodiscard]] StateInfo GetNextStateInfo(int layer) const;
  [[nodiscard]] bool IsTransitioning(int layer) const;
  // Switches the layer to the state at the next animation step, without blending.
  void Play(std::string_view stateName, int layer = 0, float normalisedTime = 0);

  // The transform mapped to a humanoid bone, or nullptr.
  [[nodiscard]] Transform* FindBone(HumanoidBone bone) const;

  // Inverse-kinematics goals for the layer being solved; call these in OnIkPass. Weights are
  // 0..1 and go back to 0 before each layer's callbacks. Positions and rotations are in world space.
  void SetGoalPositionWeight(IkGoal goal, float weight);
  void SetGoalRotationWeight(IkGoal goal, float weight);
  void SetGoalPosition(IkGoal goal, const Vector3& position);
  void SetGoalRotation(IkGoal goal, const Quaternion& rotation);
  void SetLookWeights(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                      float clampWeight = 0.5f);
  void SetLookTarget(const Vector3& position);

  // Binds the controller's curves to the rig again and takes its current placement as the rest
  // pose; for when bones were added or remapped. Playback starts afresh.
  void Rebind();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class AnimationSystem;

  // The animation step of the frame; `dt` in seconds of game time.
  void Animate(float dt);

  // What state dumps show of the playback, without starting one: every parameter by name with
  // its kind and value, and each layer's state, normalised time and transition. Before the first
  // animation step, the controller's defaults and default states.
  [[nodiscard]] Json ParameterValues() const;
  [[nodiscard]] Json LayerStates() const;
  [[nodiscard]] const AnimatorPlayback* CurrentPlayback() const;

  // Built when first needed (also from a getter) and again whenever the controller changes.
  AnimatorPlayback* EnsurePlayback() const;
  // The parameter's index if the controller has it with one of the accepted types; else logged.
  int ParameterIndex(int id, std::string_view name, std::initializer_list<ParameterKind> accepted) const;
  [[nodiscard]] const AnimatorLayerPlayback* Layer(int layer) const;
  // Returns false when a callback destroyed or disabled this animator or changed its controller.
  bool Dispatch(const std::vector<AnimatorHappening>& happenings);
  bool CallBehaviours(const AnimatorHappening& happening);
  bool RunIKPass();
  [[nodiscard]] bool StillPlaying(const Ref<Animator>& self, std::uint64_t generation) const;
  void ReportOnce(int key, const std::string& text) const;

  mutable std::unique_ptr<AnimatorPlayback> playback_;
  mutable std::uint64_t generation_ = 0;  // counts playbacks made, so callbacks can tell
  mutable std::unordered_set<int> reported_;
  std::vector<AnimatorHappening> happenings_;  // reused from frame to frame
  AnimatorIK ik_;
};

}  // namespace engine
