/*
 * Compares the trigger contacts of this physics step with those of the last one and tells the
 * components on both sides what began, lasted or ended. After a step, the touching pairs are
 * collected from Bullet, merged with the stored sorted list into events, stored, and only then
 * dispatched. Listeners may disable or destroy colliders during a call, which re-enters through
 * ColliderRemoved, so the code works on copies and checks again before later calls.
 */
#include "engine/physics/TriggerTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

bool IsTrigger(const btCollisionObject& object) {
  return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// One listener's call; the call's lambda holds only a reference to it, small enough for
// std::function to keep without allocating.
struct TriggerCall {
  TriggerTracker::Change change;
  Component& component;
  Collider& other;

  void operator()() const {
    switch (change) {
      case TriggerTracker::Change::Enter:
        component.OnTriggerEntered(other);
        break;
      case TriggerTracker::Change::Stay:
        component.OnTriggerStayed(other);
        break;
      case TriggerTracker::Change::Exit:
        component.OnTriggerLeft(other);
        break;
    }
  }
};

// Counts a report as under way for as long as it lasts.
class ReportUnderWay {
 public:
  explicit ReportUnderWay(std::size_t& count) : count_(count) { ++count_; }
  ~ReportUnderWay() { --count_; }
  // A copy would lower the count a second time when destroyed.
  ReportUnderWay(const ReportUnderWay&) = delete;
  ReportUnderWay& operator=(const ReportUnderWay&) = delete;

 private:
  std::size_t& count_;
};

// Indexed by the value of Change, so the names must stay in the enum's order: Enter, Stay, Exit.
const char* StepName(int change) {
  static constexpr const char* kNames[] = {"OnTriggerEntered", "OnTriggerStayed", "OnTriggerLeft"};
  return kNames[change];
}

}  // namespace

std::vector<TriggerTracker::Contact> TriggerTracker::Touching(btDispatcher& dispatcher) const {
  std::vector<Contact> touching;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject& a = *manifold->getBody0();
    const btCollisionObject& b = *manifold->getBody1();
    if (!IsTrigger(a) && !IsTrigger(b)) {
      continue;
    }
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      // Bullet also keeps points whose surfaces are still slightly apart; a positive distance is a
      // gap, not a touch.
      if (point.getDistance() > 0) {
        continue;
      }
      // The point's index picks the collider within the object, since one body can carry several.
      Collider* first = PhysicsBindings::ColliderOf(a, point.m_index0);
      Collider* second = PhysicsBindings::ColliderOf(b, point.m_index1);
      if (!first || !second || first == second) {
        continue;
      }
      // Ids 9 and 4 are stored as (4, 9) whichever body Bullet lists first, so the same pair
      // compares equal from step to step.
      if (first->InstanceId() > second->InstanceId()) {
        std::swap(first, second);
      }
      touching.push_back(
          {first->InstanceId(), second->InstanceId(), Ref<Collider>(first), Ref<Collider>(second)});
    }
  }
  // Several points of one pair collapse to a single contact. unique() drops only neighbours, so
  // sorting comes first; the merge in Report and the search in Active need the order too.
  std::sort(touching.begin(), touching.end());
  touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
  return touching;
}

void TriggerTracker::Report(btDispatcher& dispatcher) {
  std::vector<Contact> touching = Touching(dispatcher);
  std::vector<Event> events;
  auto before = contacts_.begin();
  auto now = touching.begin();
  // Walks both sorted lists together. From stored (1,2), (3,4) and current (1,2), (2,5) come Stay
  // (1,2), Enter (2,5) and Exit (3,4).
  while (before != contacts_.end() || now != touching.end()) {
    if (now == touching.end() || (before != contacts_.end() && *before < *now)) {
      events.push_back({Change::Exit, *before++});
    } else if (before == contacts_.end() || *now < *before) {
      events.push_back({Change::Enter, *now++});
    } else {
      events.push_back({Change::Stay, *now++});
      ++before;
    }
  }
  // Stored before dispatching, so that a collider removed by a listener is taken out of the new
  // list and Active sees it gone.
  contacts_ = std::move(touching);
  Dispatch(events);
}

void TriggerTracker::ColliderRemoved(Collider& collider, Rigidbody* body) {
  std::vector<Contact> ended;
  // The contacts leave the list before anyone is told, because a listener may change the list
  // again. Erasing keeps the rest sorted.
  std::erase_if(contacts_, [&](const Contact& contact) {
    const bool involved = contact.first == &collider || contact.second == &collider;
    if (involved) {
      ended.push_back(contact);
    }
    return involved;
  });
  // A collider that is being destroyed takes its own object's listeners with it; only the other
  // side hears that the contact ended.
  const std::vector<Collider*> live = collider.sceneObject().GetComponents<Collider>();
  const bool destroyed = std::find(live.begin(), live.end(), &collider) == live.end();
  for (const Contact& contact : ended) {
    Collider* other = contact.first == &collider ? contact.second.Get() : contact.first.Get();
    if (!other) {
      continue;
    }
    if (!destroyed) {
      Report(Change::Exit, collider, body, *other);
    }
    Report(Change::Exit, *other, PhysicsBindings::Of(*other).body, collider);
  }
}

// Contacts compare by their ids alone, so the lookup does not depend on the references still being
// alive.
bool TriggerTracker::Active(const Contact& contact) const {
  // An earlier report may have taken a collider out, which ended its contacts already.
  return std::binary_search(contacts_.begin(), contacts_.end(), contact);
}

void TriggerTracker::Dispatch(const std::vector<Event>& events) {
  for (const Event& event : events) {
    Collider* first = event.contact.first.Get();
    Collider* second = event.contact.second.Get();
    // An Exit skips the Active test, as its pair has already left the list.
    if (!first || !second || (event.change != Change::Exit && !Active(event.contact))) {
      continue;
    }
    Report(event.change, *first, PhysicsBindings::Of(*first).body, *second);
    // The first side's listeners may have ended the contact or destroyed a collider, so everything
    // is checked again before the second side hears of it.
    if (event.contact.first && event.contact.second &&
        (event.change == Change::Exit || Active(event.contact))) {
      Report(event.change, *second, PhysicsBindings::Of(*second).body, *first);
    }
  }
}

void TriggerTracker::Report(Change change, Collider& self, Rigidbody* selfBody, Collider& other) {
  std::array<SceneObject*, 2> objects{&self.sceneObject(), nullptr};
  // A body on the collider's own object adds no second entry, or its components would be called
  // twice.
  if (selfBody && selfBody->IsAlive() && &selfBody->sceneObject() != &self.sceneObject()) {
    objects[1] = &selfBody->sceneObject();
  }
  // The outermost report uses list 0 and one started from within a listener uses list 1; a list is
  // added only when a new depth is reached.
  if (listenerLists_.size() == reportsUnderWay_) {
    listenerLists_.emplace_back();
  }
  std::vector<Ref<Component>>& listeners = listenerLists_[reportsUnderWay_];
  // Must follow the choice of list, because it raises the count used as the index.
  const ReportUnderWay underWay(reportsUnderWay_);
  const Ref<Collider> otherRef(&other);
  for (SceneObject* object : objects) {
    if (!object || !object->IsAlive() || !object->activeInTree()) {
      continue;
    }
    // A snapshot: a listener may add or remove components.
    listeners.clear();
    for (const std::unique_ptr<Component>& component : object->components()) {
      listeners.emplace_back(component.get());
    }
    for (const Ref<Component>& listener : listeners) {
      Component* component = listener.Get();
      // Tested before each call, since an earlier listener may have removed this component or
      // destroyed the other collider.
      if (!component || !component->isRunning() || !otherRef) {
        continue;
      }
      const TriggerCall call{change, *component, other};
      world_.Guarded(*component, StepName(static_cast<int>(change)), [&call] { call(); });
    }
  }
}

}  // namespace engine
