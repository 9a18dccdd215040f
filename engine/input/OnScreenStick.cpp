/*
 * Feeds pointer events to a StickControl and publishes the resulting value to the virtual axes and
 * the knob. Every handler ends in Publish, so the axes and the knob follow each change, the return
 * to zero included.
 */
#include "engine/input/OnScreenStick.h"

#include <algorithm>
#include "engine/content/TypeRegistry.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/UiRect.h"

namespace engine {

void OnScreenStick::Reflect(TypeBuilder<OnScreenStick>& type) {
  type.Name("OnScreenStick")
      .Field("horizontalAxisName", &OnScreenStick::horizontalAxisName)
      .Field("verticalAxisName", &OnScreenStick::verticalAxisName)
      .Field("axisOptions", &OnScreenStick::axisOptions)
      .Field("handleRange", &OnScreenStick::handleRange)
      .Field("deadZone", &OnScreenStick::deadZone)
      .Field("handle", &OnScreenStick::handle)
      .Working("direction", &OnScreenStick::Direction);
}

// Built anew for each press and drag, so a changed layout or field takes effect in the middle of a
// drag. Without a UiRect the centre stays at the origin and the radius at 1.
StickShape OnScreenStick::Shape() const {
  StickShape shape;
  shape.axes = axisOptions;
  shape.deadZone = deadZone;
  if (const auto* area = sceneObject().GetComponent<UiRect>()) {
    const Rect screen = area->screenRect();
    shape.center = screen.center();
    // The shorter side decides: a 200 by 100 element with a handleRange of 0.5 gives a radius of
    // 25 pixels.
    shape.radius = std::min(screen.width, screen.height) / 2 * handleRange;
  }
  return shape;
}

void OnScreenStick::OnPointerPressed(PointerEvent& eventData) {
  stick_.Press(eventData.pointerId, eventData.position, Shape());
  Publish();
}

void OnScreenStick::OnPointerDragged(PointerEvent& eventData) {
  stick_.Drag(eventData.pointerId, eventData.position, Shape());
  Publish();
}

void OnScreenStick::OnPointerReleased(PointerEvent& eventData) {
  stick_.Release(eventData.pointerId);
  Publish();
}

void OnScreenStick::OnDisabled() {
  stick_.Reset();
  // VirtualInput keeps the last value set, so the zero has to be sent or the axes would stay
  // deflected.
  Publish();
}

void OnScreenStick::Publish() {
  VirtualInput& axes = world().System<VirtualInput>();
  if (!horizontalAxisName.empty()) {
    axes.SetAxis(horizontalAxisName, Horizontal());
  }
  if (!verticalAxisName.empty()) {
    axes.SetAxis(verticalAxisName, Vertical());
  }
  const auto* area = sceneObject().GetComponent<UiRect>();
  if (UiRect* knob = handle.Get(); knob && area) {
    // The knob's offset is worked out from rect(), the element's own size, whereas Shape measures
    // screenRect() to match pointer positions.
    const Rect own = area->rect();
    knob->SetAnchorOffset(Direction() * (std::min(own.width, own.height) / 2 * handleRange));
  }
}

}  // namespace engine
