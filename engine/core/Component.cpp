/*
 * Forwards a component's requests to the world it lives in, which is reached through its scene
 * object: the clock, the scheduler, the reflection data and destruction all sit behind world().
 * The scene object must therefore be set before these calls are made; the two name methods test
 * for it and still answer without one. An operation given by name is looked up when the call is
 * scheduled, not when it runs.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const {
  return sceneObject_->transform();
}

World& Component::world() const {
  return sceneObject_->world();
}

const Clock& Component::time() const {
  return world().clock();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) {
    return;
  }
  // Stored before the world is told, so that isRunning() already gives the new answer inside
  // EnabledChanged.
  enabled_ = enabled;
  world().EnabledChanged(*this);
}

bool Component::isRunning() const {
  return enabled_ && !destroyRequested_ && sceneObject_->activeInTree();
}

std::string Component::DisplayName() const {
  return sceneObject_ ? sceneObject_->name() : TypeName();
}

std::string Component::TypeName() const {
  if (sceneObject_) {
    if (const Reflection* reflection = world().reflection()) {
      if (const std::string_view name = reflection->TypeNameOf(*this); !name.empty()) {
        return std::string(name);
      }
    }
  }
  // The object is polymorphic, so typeid gives its most derived class and not Component.
  return DemangledTypeName(typeid(*this));
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return world().scheduler().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  world().scheduler().StopRoutine(handle);
}

void Component::StopAllRoutines() {
  world().scheduler().StopRoutines(*this);
}

void Component::CallLater(std::string_view operation, float seconds) {
  const Reflection* reflection = world().reflection();
  Reflection::Operation found = reflection ? reflection->FindOperation(*this, operation) : nullptr;
  if (!found) {
    Log::Error("CallLater: " + TypeName() + " has no operation named '" + std::string(operation) + "'", this);
    return;
  }
  // The closure holds a weak reference and asks it again when the delay is over, so a component
  // that is gone by then is skipped.
  Ref<Component> self(this);
  world().scheduler().CallLater(
      *this, std::string(operation),
      [self, found = std::move(found)] {
        if (Component* component = self.Get()) {
          found(*component);
        }
      },
      seconds);
}

void Component::CallLater(std::function<void()> call, float seconds) {
  world().scheduler().CallLater(*this, std::string(), std::move(call), seconds);
}

void Component::CancelCall(std::string_view operation) {
  world().scheduler().CancelCall(*this, operation);
}

bool Component::IsCallPending(std::string_view operation) const {
  return world().scheduler().IsCallPending(*this, operation);
}

void Component::Destroy(Object& target, float seconds) const {
  world().Destroy(target, seconds);
}

}  // namespace engine
