#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Clock;
class Collider;
class SceneObject;
class Transform;
class World;
enum class FrameStep : std::uint8_t;

// A behaviour attached to a scene object. The world calls the virtual steps in the frame order
// of the design: OnLoaded when the object is created (or first activated), OnEnabled/OnDisabled with
// every change of the enabled or active flag, OnBegin before the first frame it takes part in,
// then OnPhysicsStep every physics step, OnFrame every frame, OnLateFrame late in the frame and
// OnIkPass in the inverse-kinematics pass. Within a step, hierarchy order.
//
// Components are owned by their SceneObject; other code holds them through Ref<T>.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  [[nodiscard]] SceneObject& sceneObject() const { return *sceneObject_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] World& world() const;
  [[nodiscard]] const Clock& time() const;

  // The component's own flag; a component runs when it is enabled and its object is active.
  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  [[nodiscard]] bool isRunning() const;
  // Destroy has reached it: it no longer takes part in anything, though its memory lives on until
  // the end of the frame.
  [[nodiscard]] bool destroyRequested() const { return destroyRequested_; }

  [[nodiscard]] std::string DisplayName() const override;
  // The registered type name (what content files call it), or the C++ name when unregistered.
  [[nodiscard]] std::string TypeName() const;

  // Lifecycle and frame steps; each does nothing unless overridden.
  virtual void OnLoaded() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnBegin() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnIkPass(int /*layerIndex*/) {}
  virtual void OnDestroyed() {}
  // Trigger contacts, reported to components on both objects (and the body's object).
  virtual void OnTriggerEntered(Collider& /*other*/) {}
  virtual void OnTriggerStayed(Collider& /*other*/) {}
  virtual void OnTriggerLeft(Collider& /*other*/) {}

  // Resumable routines owned by this component: they end by themselves, through StopRoutine,
  // or when the component is destroyed. Deactivating the object does not stop them: a timed
  // loader or a flash on a hidden panel runs on and finishes.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Runs the registered operation `operation` of this component once after `seconds` of game time.
  void CallLater(std::string_view operation, float seconds);
  // Same for a callable; dropped when this component is destroyed first.
  void CallLater(std::function<void()> call, float seconds);
  void CancelCall(std::string_view operation);
  [[nodiscard]] bool IsCallPending(std::string_view operation) const;

  // Shorthands for the world's facilities.
  void Destroy(Object& target, float seconds = 0) const;

  // The steps the component's type overrides (FrameStep bits), set by whoever creates it knowing
  // its type (AddComponent<T>, the type registry); left alone, the world calls it in every step.
  void SetImplementedSteps(std::uint8_t steps) { implementedSteps_ = steps; }
  [[nodiscard]] bool Implements(FrameStep step) const {
    return (implementedSteps_ & static_cast<std::uint8_t>(step)) != 0;
  }

 private:
  friend class SceneObject;
  friend class World;

  SceneObject* sceneObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnabled ran and OnDisabled has not yet
  bool destroyRequested_ = false;
  std::uint8_t implementedSteps_ = 0xff;
};

}  // namespace engine
