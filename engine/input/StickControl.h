#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class StickAxes { Both, Horizontal, Vertical };

// Where a fixed on-screen stick sits: its centre does not follow the press.
struct StickShape {
  Vector2 center{0};   // screen pixels
  float radius = 1;    // screen pixels, > 0: the pointer distance that gives a full value
  float deadZone = 0;  // 0..1: values of a smaller magnitude read 0
  StickAxes axes = StickAxes::Both;
};

// The logic of a fixed on-screen stick, apart from any widget: horizontal and vertical values in
// [-1, 1] that follow the pointer which pressed it, and return to 0 when that pointer lets go.
class StickControl {
 public:
  // The value for a pointer at `pointer`: its offset from the centre in radii, kept inside the
  // unit circle, with the dead zone and the axis restriction applied.
  [[nodiscard]] static Vector2 ValueAt(const StickShape& shape, const Vector2& pointer);

  void Press(int pointerId, const Vector2& pointer, const StickShape& shape);
  // Other pointers than the one that pressed are ignored.
  void Drag(int pointerId, const Vector2& pointer, const StickShape& shape);
  void Release(int pointerId);
  void Reset();

  [[nodiscard]] Vector2 value() const { return value_; }
  [[nodiscard]] float horizontal() const { return value_.x; }
  [[nodiscard]] float vertical() const { return value_.y; }
  [[nodiscard]] bool pressed() const { return pressed_; }

 private:
  Vector2 value_{0};
  int pointerId_ = 0;
  bool pressed_ = false;
};

}  // namespace engine
