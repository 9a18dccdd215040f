#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/GamepadControl.h"
#include "engine/input/Key.h"
#include "engine/ui/PointerChange.h"

namespace engine {

// A finger that simulated input holds on the screen. `id` is the caller's name for the finger;
// the input manager gives it a finger id as it would a real one.
struct SimulatedFinger {
  int id = 0;
  Vector2 position{0};  // screen pixels, origin bottom-left, y up

  friend bool operator==(const SimulatedFinger&, const SimulatedFinger&) = default;
};

// Everything simulated input says about one frame, as a plain value: a run can record the frames
// the input manager took and replay them. Held things (keys, buttons, fingers, axis values) are
// states; the mouse movement and pointer events happen once, in the frame they are given for.
struct InputFrame {
  std::set<Key> keys;                        // keys and mouse buttons held
  std::set<std::string> buttons;             // named buttons held, whatever their bindings
  std::map<std::string, float> axes;         // named axes forced to a value (smoothed and raw alike)
  std::set<GamepadButton> gamepadButtons;    // held on a simulated gamepad
  std::map<GamepadAxis, float> gamepadAxes;  // stick -1..1 (up, right positive), trigger 0..1
  std::optional<Vector2> pointerPosition;    // screen pixels, origin bottom-left, y up
  Vector2 mouseDelta{0};                     // pixels moved this frame, y up
  float scrollDelta = 0;                     // wheel notches this frame, up positive
  std::vector<SimulatedFinger> fingers;      // on the screen, in the order they went down
  std::vector<PointerChange> pointerEvents;  // extra pointer events for the UI, after the real ones

  friend bool operator==(const InputFrame&, const InputFrame&) = default;
};

}  // namespace engine
