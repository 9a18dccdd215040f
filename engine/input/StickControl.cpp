/*
 * Computes a stick's value from a pointer position and lets one pointer own the stick from its
 * press until its release or a reset.
 */
#include "engine/input/StickControl.h"

#include <cmath>

namespace engine {

Vector2 StickControl::ValueAt(const StickShape& shape, const Vector2& pointer) {
  // Written as a negation so that a NaN radius is refused along with zero and negative ones.
  if (!(shape.radius > 0) || !std::isfinite(pointer.x) || !std::isfinite(pointer.y)) {
    return Vector2(0);
  }
  Vector2 value = (pointer - shape.center) / shape.radius;
  // The unused axis goes before the length is taken, so it counts neither toward the dead zone nor
  // toward the limit.
  if (shape.axes == StickAxes::Horizontal) {
    value.y = 0;
  } else if (shape.axes == StickAxes::Vertical) {
    value.x = 0;
  }
  const float magnitude = glm::length(value);
  if (magnitude < shape.deadZone || magnitude == 0) {
    return Vector2(0);
  }
  // An offset of (3, 4) radii has length 5 and becomes (0.6, 0.8).
  return magnitude > 1 ? value / magnitude : value;
}

void StickControl::Press(int pointerId, const Vector2& pointer, const StickShape& shape) {
  // A second finger cannot take over a held stick.
  if (pressed_) {
    return;
  }
  pressed_ = true;
  pointerId_ = pointerId;
  value_ = ValueAt(shape, pointer);
}

void StickControl::Drag(int pointerId, const Vector2& pointer, const StickShape& shape) {
  if (pressed_ && pointerId == pointerId_) {
    value_ = ValueAt(shape, pointer);
  }
}

void StickControl::Release(int pointerId) {
  if (pressed_ && pointerId == pointerId_) {
    Reset();
  }
}

void StickControl::Reset() {
  pressed_ = false;
  value_ = Vector2(0);
}

}  // namespace engine
