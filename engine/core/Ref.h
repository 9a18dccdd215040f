#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Thrown when code uses a reference whose target has been destroyed. The world catches it around
// every component callback and logs it, so a stale reference ends that callback, never the game.
class StaleReferenceError : public std::runtime_error {
 public:
  explicit StaleReferenceError(const std::string& typeName);
};

std::string DemangledTypeName(const std::type_info& type);

// A weak reference to an object or component: cheap to copy, equal to none once its target is
// destroyed. Dereferencing a reference that is none throws StaleReferenceError.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}              // NOLINT(google-explicit-constructor): reads like a pointer
  Ref(T* target) { Reset(target); }   // NOLINT(google-explicit-constructor)
  Ref(T& target) { Reset(&target); }  // NOLINT(google-explicit-constructor)

  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : target_(other.target_), liveness_(other.liveness_) {}  // NOLINT

  // The target, or nullptr when there is none or it has been destroyed.
  [[nodiscard]] T* Get() const { return IsValid() ? target_ : nullptr; }
  [[nodiscard]] bool IsValid() const { return target_ != nullptr && liveness_ && liveness_->alive; }
  explicit operator bool() const { return IsValid(); }

  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

  // Downcast; none when the target is not a U.
  template <class U>
  [[nodiscard]] Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  void Reset(T* target = nullptr) {
    target_ = target;
    liveness_ = target ? static_cast<const Object*>(target)->liveness() : nullptr;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsValid(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  template <class U>
  friend class Ref;

  T& Checked() const {
    if (!IsValid()) {
      throw StaleReferenceError(DemangledTypeName(typeid(T)));
    }
    return *target_;
  }

  T* target_ = nullptr;
  std::shared_ptr<Liveness> liveness_;
};

}  // namespace engine
