#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct DebugLine {
  Vector3 from{0};
  Vector3 to{0};
  Color color;
  float remaining = 0;  // seconds left to show; 0 = this frame only
};

// Lines that navigation and game code draw to see what they do: path corners, aim rays, sight
// cones. Process-wide, like the log, so any code can draw without a handle. Drawn over the scene
// only in the development view; while that is off the calls cost nothing and keep nothing.
class DebugDraw {
 public:
  static void Line(const Vector3& from, const Vector3& to, const Color& color = {1, 1, 1, 1},
                   float seconds = 0);
  static void Ray(const Vector3& origin, const Vector3& direction, const Color& color = {1, 1, 1, 1},
                  float seconds = 0);

  // The development flag. Switching it off drops every line.
  static void SetEnabled(bool enabled);
  [[nodiscard]] static bool enabled();

  [[nodiscard]] static const std::vector<DebugLine>& lines();
  // After a frame was drawn: lines whose time has run out go.
  static void Age(float seconds);
  static void Clear();
};

}  // namespace engine
