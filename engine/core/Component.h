#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Clock;
class Collider;
class GameObject;
class Transform;
class World;

// A behaviour attached to a scene object. The world calls the virtual steps in the frame order
// of the design: Awake when the object is created (or first activated), OnEnable/OnDisable with
// every change of the enabled or active flag, Start before the first frame it takes part in,
// then FixedUpdate every physics step, Update every frame, LateUpdate late in the frame and
// OnAnimatorIK in the inverse-kinematics pass. Within a step, hierarchy order.
//
// Components are owned by their GameObject; other code holds them through Ref<T>.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] World& world() const;
  [[nodiscard]] const Clock& time() const;

  // The component's own flag; a component runs when it is enabled and its object is active.
  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  [[nodiscard]] bool isActiveAndEnabled() const;

  [[nodiscard]] std::string DisplayName() const override;
  // The registered type name (what content files call it), or the C++ name when unregistered.
  [[nodiscard]] std::string TypeName() const;

  // Lifecycle and frame steps; each does nothing unless overridden.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnAnimatorIK(int /*layerIndex*/) {}
  virtual void OnDestroy() {}
  // Trigger contacts, reported to components on both objects (and the body's object).
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  // Resumable routines owned by this component: they end by themselves, through StopRoutine,
  // or when the component is destroyed or its object deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Runs the registered operation `operation` of this component once after `seconds` of game time.
  void Invoke(std::string_view operation, float seconds);
  // Same for a callable; dropped when this component is destroyed first.
  void InvokeLater(std::function<void()> call, float seconds);
  void CancelInvoke(std::string_view operation);
  [[nodiscard]] bool IsInvoking(std::string_view operation) const;

  // Shorthands for the world's facilities.
  void Destroy(Object& target, float seconds = 0) const;

 private:
  friend class GameObject;
  friend class World;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyRequested_ = false;
};

}  // namespace engine
