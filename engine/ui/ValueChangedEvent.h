#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/FieldTraits.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/ValueEventBinding.h"

namespace engine {

// A widget's notification of its new value (bool for toggles, float for sliders): operations
// bound in content (see ValueEventBinding) and listeners added in code, called in that order.
// Listeners owned by an object are skipped once it is destroyed.
template <class T>
class ValueChangedEvent {
  static_assert(std::is_same_v<T, bool> || std::is_same_v<T, float>);

 public:
  static constexpr EventValueKind kKind =
      std::is_same_v<T, bool> ? EventValueKind::Bool : EventValueKind::Float;

  int AddListener(const Object& owner, std::function<void(T)> call) {
    listeners_.push_back({nextId_, owner.liveness(), std::move(call)});
    return nextId_++;
  }
  int AddListener(std::function<void(T)> call) {
    listeners_.push_back({nextId_, nullptr, std::move(call)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
  }
  // Code-added listeners only; bindings belong to the content.
  void RemoveAllListeners() { listeners_.clear(); }
  void AddBinding(ValueEventBinding binding) { bindings_.push_back(std::move(binding)); }

  void Raise(T value) const {
    // Copies, so that a listener may change the lists while this raise runs.
    const std::vector<ValueEventBinding> bindings = bindings_;
    const std::vector<Listener> listeners = listeners_;
    for (const ValueEventBinding& binding : bindings) {
      binding.Call(value);
    }
    for (const Listener& listener : listeners) {
      if (listener.owner && !listener.owner->alive) {
        continue;
      }
      try {
        listener.call(value);
      } catch (const std::exception& error) {
        Log::Error(std::string("Value event: a listener failed: ") + error.what());
      }
    }
  }

  [[nodiscard]] const std::vector<ValueEventBinding>& bindings() const { return bindings_; }
  [[nodiscard]] std::size_t listenerCount() const { return bindings_.size() + listeners_.size(); }

 private:
  friend struct FieldTraits<ValueChangedEvent<T>>;
  struct Listener {
    int id = 0;
    std::shared_ptr<Liveness> owner;  // null: not owned
    std::function<void(T)> call;
  };

  std::vector<ValueEventBinding> bindings_;
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

template <class T>
struct FieldTraits<ValueChangedEvent<T>> {
  static void Read(const Json& value, ValueChangedEvent<T>& out, ReadContext& context) {
    out.bindings_ = ValueEventBinding::ReadAll(value, ValueChangedEvent<T>::kKind, context);
  }
  static Json Write(const ValueChangedEvent<T>& value, const WriteContext& context) {
    return ValueEventBinding::WriteAll(value.bindings_, context);
  }
  static void Copy(const ValueChangedEvent<T>& from, ValueChangedEvent<T>& to, CopyContext& context) {
    to.bindings_ = ValueEventBinding::CopyAll(from.bindings_, context);
  }
};

}  // namespace engine
