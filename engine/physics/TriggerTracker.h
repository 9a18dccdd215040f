#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Ref.h"

class btDispatcher;

namespace engine {

class Collider;
class Component;
class Rigidbody;
class World;

// Keeps the trigger contacts of the last physics step and reports their changes to the components
// of both colliders' objects (and of their bodies' objects): OnTriggerEntered in the step a contact
// begins, OnTriggerStayed in every later step it lasts, OnTriggerLeft in the step it ends or as soon
// as one of the colliders leaves the simulation (disabled, deactivated or destroyed). Each call
// goes through World::Guarded, and reports come in a stable order (by the colliders' ids).
class TriggerTracker {
 public:
  enum class Change { Enter, Stay, Exit };

  explicit TriggerTracker(World& world) : world_(world) {}

  // After a step: reads which pairs with a trigger touch from Bullet's contacts and reports.
  void Report(btDispatcher& dispatcher);
  // `collider` has left the simulation; `body` is the body it belonged to.
  void ColliderRemoved(Collider& collider, Rigidbody* body);

  [[nodiscard]] std::size_t contactCount() const { return contacts_.size(); }

 private:
  struct Contact {
    std::uint64_t firstId = 0;  // the lower collider id first
    std::uint64_t secondId = 0;
    Ref<Collider> first;
    Ref<Collider> second;
    friend bool operator<(const Contact& a, const Contact& b) {
      return a.firstId != b.firstId ? a.firstId < b.firstId : a.secondId < b.secondId;
    }
    friend bool operator==(const Contact& a, const Contact& b) {
      return a.firstId == b.firstId && a.secondId == b.secondId;
    }
  };
  struct Event {
    Change change;
    Contact contact;
  };

  [[nodiscard]] std::vector<Contact> Touching(btDispatcher& dispatcher) const;
  void Dispatch(const std::vector<Event>& events);
  void Report(Change change, Collider& self, Rigidbody* selfBody, Collider& other);
  [[nodiscard]] bool Active(const Contact& contact) const;

  World& world_;
  std::vector<Contact> contacts_;  // sorted
  // The listeners of the object being reported to, one list per report under way (a listener's
  // call may end contacts and so report again): kept between steps so that the hundreds of reports
  // of a busy step do not each allocate a list. A deque, so that a deeper list leaves the ones
  // above it in place.
  std::deque<std::vector<Ref<Component>>> listenerLists_;
  std::size_t reportsUnderWay_ = 0;
};

}  // namespace engine
