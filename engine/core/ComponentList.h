#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// The components of one kind that have announced themselves to a system, in the order they were
// enabled. Held by weak reference, so a destroyed one is simply skipped and later dropped.
template <class T>
class ComponentList {
 public:
  void Add(T& component) {
    Remove(component);
    entries_.emplace_back(component);
  }
  void Remove(const T& component) {
    std::erase_if(entries_, [&](const Ref<T>& entry) { return !entry || entry.Get() == &component; });
  }
  // Live, enabled components on active objects.
  [[nodiscard]] std::vector<T*> Live() const {
    std::vector<T*> live;
    live.reserve(entries_.size());
    for (const Ref<T>& entry : entries_) {
      if (T* component = entry.Get(); component && component->isRunning()) {
        live.push_back(component);
      }
    }
    return live;
  }
  // Calls `visit` with each live component, in order, until it returns true.
  template <class Visit>
  void VisitLive(Visit&& visit) const {
    for (const Ref<T>& entry : entries_) {
      if (T* component = entry.Get(); component && component->isRunning() && visit(*component)) {
        return;
      }
    }
  }
  [[nodiscard]] T* First() const {
    for (const Ref<T>& entry : entries_) {
      if (T* component = entry.Get(); component && component->isRunning()) {
        return component;
      }
    }
    return nullptr;
  }

 private:
  std::vector<Ref<T>> entries_;
};

}  // namespace engine
