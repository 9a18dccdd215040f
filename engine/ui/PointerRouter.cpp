/*
 * Keeps one record per pointer id and turns position changes into press, drag, release and click
 * calls on scene objects. Dispatch first refreshes the record's position, delta and hit object,
 * then hands it to Press, Move or Release, which read these values from the record. Press fixes
 * the objects that later steps go to, so Move and Release do not search again when the pointer
 * leaves them. Calls go through Send, which picks the running components of one object that take
 * the step.
 */
#include "engine/ui/PointerRouter.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

// A component has to derive from PointerTarget, name `step` in its mask and be running to be
// listed. The pairs hold raw pointers, so a list serves one pass and is not kept.
std::vector<std::pair<Component*, PointerTarget*>> TargetsOn(const SceneObject& object, PointerStep step) {
  std::vector<std::pair<Component*, PointerTarget*>> targets;
  for (const auto& component : object.components()) {
    auto* target = dynamic_cast<PointerTarget*>(component.get());
    if (target && (target->TakenPointerSteps() & step) != 0 && component->isRunning()) {
      targets.emplace_back(component.get(), target);
    }
  }
  return targets;
}

// The object itself or its nearest ancestor with an enabled target that takes `step`.
SceneObject* TargetObject(SceneObject* start, PointerStep step) {
  for (SceneObject* object = start; object;) {
    if (!TargetsOn(*object, step).empty()) {
      return object;
    }
    Transform* parent = object->transform().parent();
    object = parent ? &parent->sceneObject() : nullptr;
  }
  return nullptr;
}

// Calls every enabled target on `object` that takes `step`; a target that throws is logged by the world.
template <class Call>
void Send(World& world, SceneObject* object, PointerStep step, const char* stepName, const Call& call) {
  if (!object || !object->IsAlive()) {
    return;
  }
  for (auto [component, target] : TargetsOn(*object, step)) {
    // Checked again because an earlier handler in this loop may have destroyed or disabled this
    // component since the list was built.
    if (component->IsAlive() && component->isRunning()) {
      world.Guarded(*component, stepName, [&, target = target] { call(*target); });
    }
  }
}

bool WantsThreshold(const SceneObject* object) {
  if (!object) {
    return true;
  }
  // One drag target that declines the threshold turns it off for the whole object.
  for (auto [component, target] : TargetsOn(*object, kPointerDrag)) {
    if (!target->WantsDragThreshold()) {
      return false;
    }
  }
  return true;
}

}  // namespace

void PointerRouter::Dispatch(World& world, const UiLayout& layout, const PointerChange& event) {
  Pointer& pointer = pointers_[event.pointerId];
  PointerEvent& data = pointer.data;
  data.pointerId = event.pointerId;
  // A new press has no earlier position to measure from, so its delta is zero. A Down on a pointer
  // still held keeps the real difference for the Release that closes the old press.
  data.delta =
      pointer.pressed || event.phase != PointerPhase::Down ? event.position - data.position : Vector2(0);
  data.position = event.position;
  const UiElement* hit = layout.Raycast(event.position);
  data.pointerEnter = Ref<SceneObject>(hit ? hit->object : nullptr);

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
        // The last stretch of movement may arrive only with the Up, so it is sent as a drag before
        // the release.
        if (data.delta != Vector2(0)) {
          Move(world, pointer);
        }
        // Looked up before Release, which clears pointerPress. The nearest click object must be
        // the very object that took the press: a press taken by a child gives no click to a parent
        // that alone handles clicks.
        const SceneObject* clickTarget = TargetObject(data.pointerEnter.Get(), kPointerClick);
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
  PointerEvent& data = pointer.data;
  pointer.pressed = true;
  data.pressPosition = data.position;
  data.delta = Vector2(0);
  data.dragging = false;
  data.eligibleForClick = true;

  SceneObject* under = data.pointerEnter.Get();
  SceneObject* pressTarget = TargetObject(under, kPointerPress);
  // An object that takes only clicks is still recorded as pointerPress, since the click check on
  // release compares against it. The Send below then finds no press target on it and calls
  // nothing.
  if (!pressTarget) {
    pressTarget = TargetObject(under, kPointerClick);
  }
  data.pointerPress = Ref<SceneObject>(pressTarget);
  // Searched separately, so the drags may go to a different object than the press, such as an
  // ancestor.
  data.pointerDrag = Ref<SceneObject>(TargetObject(under, kPointerDrag));
  Send(world, pressTarget, kPointerPress, "OnPointerPressed",
       [&](PointerTarget& target) { target.OnPointerPressed(data); });
}

void PointerRouter::Move(World& world, Pointer& pointer) {
  PointerEvent& data = pointer.data;
  SceneObject* dragTarget = data.pointerDrag.Get();
  if (!dragTarget || data.delta == Vector2(0)) {
    return;
  }
  if (!data.dragging) {
    const float threshold = WantsThreshold(dragTarget) ? dragThreshold_ : 0.0f;
    // The straight distance from the press point counts, not the path. With a threshold of 10, a
    // press at x = 100 moved to 105 is ignored; moving on to 112 starts the drag, with a delta of
    // 7. Once dragging is set, smaller movements pass too.
    if (glm::length(data.position - data.pressPosition) < threshold) {
      return;
    }
    data.dragging = true;
  }
  Send(world, dragTarget, kPointerDrag, "OnPointerDragged",
       [&](PointerTarget& target) { target.OnPointerDragged(data); });
}

void PointerRouter::Release(World& world, Pointer& pointer, bool overSameObject) {
  PointerEvent& data = pointer.data;
  SceneObject* pressTarget = data.pointerPress.Get();
  Send(world, pressTarget, kPointerRelease, "OnPointerReleased",
       [&](PointerTarget& target) { target.OnPointerReleased(data); });
  // Dragging does not clear eligibleForClick here, so a drag that ends over the pressed object
  // still clicks unless a handler clears the flag.
  if (overSameObject && data.eligibleForClick) {
    Send(world, pressTarget, kPointerClick, "OnPointerClicked",
         [&](PointerTarget& target) { target.OnPointerClicked(data); });
  }
  // Reset only after the handlers have run, so PressedPointer still finds the record while they
  // do.
  pointer.pressed = false;
  data.eligibleForClick = false;
  data.dragging = false;
  data.pointerPress = nullptr;
  data.pointerDrag = nullptr;
}

// The result points into the map and dies with the record, which Dispatch erases on Up or Cancel.
const PointerEvent* PointerRouter::PressedPointer(int pointerId) const {
  const auto found = pointers_.find(pointerId);
  return found != pointers_.end() && found->second.pressed ? &found->second.data : nullptr;
}

}  // namespace engine
