#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A process-wide list of callbacks (a static event member of a game class). Listeners add and
// remove themselves by identity: the owner and the member function. Raising iterates a snapshot,
// so listeners may add or remove during a raise; listeners whose owner object has been destroyed
// are skipped; a raise without listeners does nothing.
template <class... Args>
class StaticEvent {
 public:
  template <class Owner>
  void Add(Owner* owner, void (Owner::*method)(Args...)) {
    Remove(owner, method);
    Listener listener;
    listener.owner = owner;
    listener.identity = Identity(method);
    if constexpr (std::is_base_of_v<Object, Owner>) {
      listener.liveness = static_cast<const Object*>(owner)->liveness();
    }
    listener.call = [owner, method](Args... args) { (owner->*method)(args...); };
    listeners_.push_back(std::move(listener));
  }

  template <class Owner>
  void Remove(Owner* owner, void (Owner::*method)(Args...)) {
    const auto identity = Identity(method);
    std::erase_if(listeners_, [&](const Listener& listener) {
      return listener.owner == owner && listener.identity == identity;
    });
  }

  // Removes every listener of `owner`.
  void RemoveAll(const void* owner) {
    std::erase_if(listeners_, [&](const Listener& listener) { return listener.owner == owner; });
  }
  void Clear() { listeners_.clear(); }

  void Raise(Args... args) const {
    if (listeners_.empty()) {
      return;
    }
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) {
      if (listener.liveness && !listener.liveness->alive) {
        continue;
      }
      listener.call(args...);
    }
  }

  [[nodiscard]] std::size_t listenerCount() const { return listeners_.size(); }

 private:
  struct Listener {
    const void* owner = nullptr;
    std::vector<unsigned char> identity;
    std::shared_ptr<Liveness> liveness;
    std::function<void(Args...)> call;
  };

  template <class Method>
  static std::vector<unsigned char> Identity(Method method) {
    std::vector<unsigned char> bytes(sizeof(Method));
    std::memcpy(bytes.data(), &method, sizeof(Method));
    return bytes;
  }

  std::vector<Listener> listeners_;
};

}  // namespace engine
