#include "engine/physics/TriggerTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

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
      if (point.getDistance() > 0) {
        continue;
      }
      Collider* first = PhysicsBindings::ColliderOf(a, point.m_index0);
      Collider* second = PhysicsBindings::ColliderOf(b, point.m_index1);
      if (!first || !second || first == second) {
        continue;
      }
      if (first->InstanceId() > second->InstanceId()) {
        std::swap(first, second);
      }
      touching.push_back(
          {first->InstanceId(), second->InstanceId(), Ref<Collider>(first), Ref<Collider>(second)});
    }
  }
  std::sort(touching.begin(), touching.end());
  touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
  return touching;
}

void TriggerTracker::Report(btDispatcher& dispatcher) {
  std::vector<Contact> touching = Touching(dispatcher);
  std::vector<Event> events;
  auto before = contacts_.begin();
  auto now = touching.begin();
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
  contacts_ = std::move(touching);
  Dispatch(events);
}

void TriggerTracker::ColliderRemoved(Collider& collider, Rigidbody* body) {
  std::vector<Contact> ended;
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

bool TriggerTracker::Active(const Contact& contact) const {
  // An earlier report may have taken a collider out, which ended its contacts already.
  return std::binary_search(contacts_.begin(), contacts_.end(), contact);
}

void TriggerTracker::Dispatch(const std::vector<Event>& events) {
  for (const Event& event : events) {
    Collider* first = event.contact.first.Get();
    Collider* second = event.contact.second.Get();
    if (!first || !second || (event.change != Change::Exit && !Active(event.contact))) {
      continue;
    }
    Report(event.change, *first, PhysicsBindings::Of(*first).body, *second);
    if (event.contact.first && event.contact.second &&
        (event.change == Change::Exit || Active(event.contact))) {
      Report(event.change, *second, PhysicsBindings::Of(*second).body, *first);
    }
  }
}

void TriggerTracker::Report(Change change, Collider& self, Rigidbody* selfBody, Collider& other) {
  std::vector<SceneObject*> objects{&self.sceneObject()};
  if (selfBody && selfBody->IsAlive() && &selfBody->sceneObject() != &self.sceneObject()) {
    objects.push_back(&selfBody->sceneObject());
  }
  const Ref<Collider> otherRef(&other);
  for (SceneObject* object : objects) {
    if (!object->IsAlive() || !object->activeInTree()) {
      continue;
    }
    // A snapshot: a listener may add or remove components.
    std::vector<Ref<Component>> listeners;
    for (Component* component : object->GetComponents<Component>()) {
      listeners.emplace_back(component);
    }
    for (const Ref<Component>& listener : listeners) {
      Component* component = listener.Get();
      if (!component || !component->isRunning() || !otherRef) {
        continue;
      }
      world_.Guarded(*component, StepName(static_cast<int>(change)), [&] {
        switch (change) {
          case Change::Enter:
            component->OnTriggerEntered(other);
            break;
          case Change::Stay:
            component->OnTriggerStayed(other);
            break;
          case Change::Exit:
            component->OnTriggerLeft(other);
            break;
        }
      });
    }
  }
}

}  // namespace engine
