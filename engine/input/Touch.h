#pragma once

#include "engine/core/Math.h"

namespace engine {

// Where a finger is in its contact with the screen, as seen in one frame.
enum class TouchPhase {
  Down,      // went down since the last frame
  Moved,     // on the screen and moved since the last frame
  Held,      // on the screen and did not move
  Up,        // lifted since the last frame; the touch is gone from the next frame
  Cancelled  // lost without a lift (the window lost focus); gone from the next frame
};

// One finger on the screen in the current frame. Positions are screen pixels with the origin at
// the bottom-left and y up, like the mouse position and the UI.
struct Touch {
  int fingerId = 0;  // >= 0, the lowest id free when the finger went down, kept until it is lifted
  Vector2 position{0};
  Vector2 deltaPosition{0};  // movement since the last frame; 0 in the frame it began
  TouchPhase phase = TouchPhase::Down;

  friend bool operator==(const Touch&, const Touch&) = default;
};

}  // namespace engine
