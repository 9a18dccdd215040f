#include "engine/core/Component.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const {
  return gameObject_->transform();
}

World& Component::world() const {
  return gameObject_->world();
}

const Clock& Component::time() const {
  return world().clock();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) {
    return;
  }
  enabled_ = enabled;
  world().EnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyRequested_ && gameObject_->activeInHierarchy();
}

std::string Component::DisplayName() const {
  return gameObject_ ? gameObject_->name() : TypeName();
}

std::string Component::TypeName() const {
  if (gameObject_) {
    if (const TypeInfo* info = world().types().FindFor(*this)) {
      return info->name;
    }
  }
  return DemangledTypeName(typeid(*this));
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return world().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  world().StopRoutine(handle);
}

void Component::StopAllRoutines() {
  world().StopRoutines(*this);
}

void Component::Invoke(std::string_view operation, float seconds) {
  const TypeInfo* info = world().types().FindFor(*this);
  const OperationInfo* found = info ? info->FindOperation(operation) : nullptr;
  if (!found) {
    Log::Error("Invoke: " + TypeName() + " has no operation named '" + std::string(operation) + "'", this);
    return;
  }
  Ref<Component> self(this);
  world().InvokeLater(
      *this, std::string(operation),
      [self, found] {
        if (Component* component = self.Get()) {
          found->invoke(*component, {});
        }
      },
      seconds);
}

void Component::InvokeLater(std::function<void()> call, float seconds) {
  world().InvokeLater(*this, std::string(), std::move(call), seconds);
}

void Component::CancelInvoke(std::string_view operation) {
  world().CancelInvoke(*this, operation);
}

bool Component::IsInvoking(std::string_view operation) const {
  return world().IsInvoking(*this, operation);
}

void Component::Destroy(Object& target, float seconds) const {
  world().Destroy(target, seconds);
}

}  // namespace engine
