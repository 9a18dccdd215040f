#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle. In the UI everything is laid out with the origin at the bottom-left and
// y up (screen pixels or canvas units); only the draw list flips to the renderer's y-down pixels.
struct Rect {
  float x = 0;       // left edge
  float y = 0;       // bottom edge
  float width = 0;   // >= 0
  float height = 0;  // >= 0

  [[nodiscard]] float xMin() const { return x; }
  [[nodiscard]] float yMin() const { return y; }
  [[nodiscard]] float xMax() const { return x + width; }
  [[nodiscard]] float yMax() const { return y + height; }
  [[nodiscard]] Vector2 min() const { return {x, y}; }
  [[nodiscard]] Vector2 max() const { return {x + width, y + height}; }
  [[nodiscard]] Vector2 size() const { return {width, height}; }
  [[nodiscard]] Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // Edges included, so that a pointer on the border of two touching elements hits one of them.
  [[nodiscard]] bool Contains(const Vector2& point) const {
    return point.x >= x && point.x <= xMax() && point.y >= y && point.y <= yMax();
  }
  // The point at `normalized` (0..1 on each axis) inside the rectangle.
  [[nodiscard]] Vector2 PointAt(const Vector2& normalized) const {
    return {x + normalized.x * width, y + normalized.y * height};
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
