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
    if (entries_.size() >= 2 * keptAtLastCompaction_ + kSlack) {
      Compact();  // entries whose components went without a Remove
    }
    entries_.emplace_back(component);
    addresses_.push_back(&component);
  }
  // Found by address, without asking every entry whether its component lives: hundreds of
  // renderers come and go while a fight's spent cases do. An entry is blanked and the list closed
  // up once blanks are half of it; a dead entry at the same address (memory used again) goes too.
  void Remove(const T& component) {
    for (auto at = std::find(addresses_.begin(), addresses_.end(), &component); at != addresses_.end();
         at = std::find(at + 1, addresses_.end(), &component)) {
      const auto index = static_cast<std::size_t>(at - addresses_.begin());
      entries_[index].Reset();
      *at = nullptr;
      ++blanks_;
    }
    if (2 * blanks_ > entries_.size()) {
      Compact();
    }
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
  static constexpr std::size_t kSlack = 16;

  void Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i]) {
        entries_[kept] = std::move(entries_[i]);
        addresses_[kept] = addresses_[i];
        ++kept;
      }
    }
    entries_.resize(kept);
    addresses_.resize(kept);
    blanks_ = 0;
    keptAtLastCompaction_ = kept;
  }

  std::vector<Ref<T>> entries_;
  std::vector<const T*> addresses_;  // of each entry's component, null where blanked
  std::size_t blanks_ = 0;
  std::size_t keptAtLastCompaction_ = 0;
};

}  // namespace engine
