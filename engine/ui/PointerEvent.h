#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

// What a pointer handler is told: one record per pointer, kept from its press to its release.
// Positions are screen pixels with the origin at the bottom-left and y up.
struct PointerEvent {
  int pointerId = -1;             // -1 for the mouse, the finger id (>= 0) for a touch
  Vector2 position{0};            // where the pointer is now
  Vector2 delta{0};               // movement since the previous event of this pointer
  Vector2 pressPosition{0};       // where it went down
  Ref<SceneObject> pointerEnter;  // the topmost raycast target under the pointer now, or none
  Ref<SceneObject> pointerPress;  // the object that took the press (receives up and click)
  Ref<SceneObject> pointerDrag;   // the object that receives drags for this press
  bool dragging = false;          // moved beyond the drag threshold since the press
  bool eligibleForClick = false;
};

}  // namespace engine
