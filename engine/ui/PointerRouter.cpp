#include "engine/ui/PointerRouter.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

template <class Handler>
std::vector<std::pair<Component*, Handler*>> HandlersOn(const GameObject& object) {
  std::vector<std::pair<Component*, Handler*>> handlers;
  for (const auto& component : object.components()) {
    if (auto* handler = dynamic_cast<Handler*>(component.get()); handler && component->isActiveAndEnabled()) {
      handlers.emplace_back(component.get(), handler);
    }
  }
  return handlers;
}

// The object itself or its nearest ancestor with an enabled handler of that kind.
template <class Handler>
GameObject* HandlerObject(GameObject* start) {
  for (GameObject* object = start; object;) {
    if (!HandlersOn<Handler>(*object).empty()) {
      return object;
    }
    Transform* parent = object->transform().parent();
    object = parent ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

// Calls every enabled handler on `object`; a handler that throws is logged by the world.
template <class Handler, class Call>
void Send(World& world, GameObject* object, const char* step, const Call& call) {
  if (!object || !object->IsAlive()) {
    return;
  }
  for (auto [component, handler] : HandlersOn<Handler>(*object)) {
    if (component->IsAlive() && component->isActiveAndEnabled()) {
      world.Guarded(*component, step, [&, handler = handler] { call(*handler); });
    }
  }
}

bool WantsThreshold(const GameObject* object) {
  if (!object) {
    return true;
  }
  for (auto [component, handler] : HandlersOn<IDragHandler>(*object)) {
    if (!handler->WantsDragThreshold()) {
      return false;
    }
  }
  return true;
}

}  // namespace

void PointerRouter::Dispatch(World& world, const UiLayout& layout, const PointerEvent& event) {
  Pointer& pointer = pointers_[event.pointerId];
  PointerEventData& data = pointer.data;
  data.pointerId = event.pointerId;
  data.delta =
      pointer.pressed || event.phase != PointerPhase::Down ? event.position - data.position : Vector2(0);
  data.position = event.position;
  const UiElement* hit = layout.Raycast(event.position);
  data.pointerEnter = Ref<GameObject>(hit ? hit->object : nullptr);

  switch (event.phase) {
    case PointerPhase::Down:
      if (pointer.pressed) {
        Release(world, pointer, false);  // a release that never arrived
      }
      Press(world, pointer);
      break;
    case PointerPhase::Move:
      if (pointer.pressed) {
        Move(world, pointer);
      }
      break;
    case PointerPhase::Up:
      if (pointer.pressed) {
        if (data.delta != Vector2(0)) {
          Move(world, pointer);
        }
        const GameObject* clickTarget = HandlerObject<IPointerClickHandler>(data.pointerEnter.Get());
        Release(world, pointer, clickTarget && data.pointerPress == clickTarget);
      }
      pointers_.erase(event.pointerId);
      break;
    case PointerPhase::Cancel:
      if (pointer.pressed) {
        Release(world, pointer, false);
      }
      pointers_.erase(event.pointerId);
      break;
  }
}

void PointerRouter::Press(World& world, Pointer& pointer) {
  PointerEventData& data = pointer.data;
  pointer.pressed = true;
  data.pressPosition = data.position;
  data.delta = Vector2(0);
  data.dragging = false;
  data.eligibleForClick = true;

  GameObject* under = data.pointerEnter.Get();
  GameObject* pressTarget = HandlerObject<IPointerDownHandler>(under);
  if (!pressTarget) {
    pressTarget = HandlerObject<IPointerClickHandler>(under);
  }
  data.pointerPress = Ref<GameObject>(pressTarget);
  data.pointerDrag = Ref<GameObject>(HandlerObject<IDragHandler>(under));
  Send<IPointerDownHandler>(world, pressTarget, "OnPointerDown",
                            [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void PointerRouter::Move(World& world, Pointer& pointer) {
  PointerEventData& data = pointer.data;
  GameObject* dragTarget = data.pointerDrag.Get();
  if (!dragTarget || data.delta == Vector2(0)) {
    return;
  }
  if (!data.dragging) {
    const float threshold = WantsThreshold(dragTarget) ? dragThreshold_ : 0.0f;
    if (glm::length(data.position - data.pressPosition) < threshold) {
      return;
    }
    data.dragging = true;
  }
  Send<IDragHandler>(world, dragTarget, "OnDrag", [&](IDragHandler& handler) { handler.OnDrag(data); });
}

void PointerRouter::Release(World& world, Pointer& pointer, bool overSameObject) {
  PointerEventData& data = pointer.data;
  GameObject* pressTarget = data.pointerPress.Get();
  Send<IPointerUpHandler>(world, pressTarget, "OnPointerUp",
                          [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
  if (overSameObject && data.eligibleForClick) {
    Send<IPointerClickHandler>(world, pressTarget, "OnPointerClick",
                               [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
  }
  pointer.pressed = false;
  data.eligibleForClick = false;
  data.dragging = false;
  data.pointerPress = nullptr;
  data.pointerDrag = nullptr;
}

const PointerEventData* PointerRouter::PressedPointer(int pointerId) const {
  const auto found = pointers_.find(pointerId);
  return found != pointers_.end() && found->second.pressed ? &found->second.data : nullptr;
}

}  // namespace engine
