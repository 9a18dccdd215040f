#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/GamepadControl.h"
#include "engine/input/Key.h"

namespace engine {

// Who a contact with the screen belongs to: a finger of a touch device, a simulated finger, or
// the mouse standing in for a finger.
struct ContactKey {
  enum class Source { TouchDevice, Simulated, Mouse };
  Source source = Source::TouchDevice;
  std::int64_t device = 0;
  std::int64_t finger = 0;

  friend bool operator==(const ContactKey&, const ContactKey&) = default;
};

struct Contact {
  ContactKey key;
  Vector2 position{0};    // screen pixels, origin bottom-left, y up
  bool lifted = false;    // came off the screen since the last frame
  bool canceled = false;  // lost without a lift
};

// The state of every device in one frame, before any binding: the input manager derives all its
// answers from this. "Pressed" and "released" record that a press or a release was seen since the
// last frame, so that a tap shorter than a frame is not lost.
struct RawInput {
  std::bitset<kKeyCount> keysHeld;
  std::bitset<kKeyCount> keysPressed;
  std::bitset<kKeyCount> keysReleased;
  std::bitset<kGamepadButtonCount> gamepadHeld;
  std::bitset<kGamepadButtonCount> gamepadPressed;
  std::bitset<kGamepadButtonCount> gamepadReleased;
  std::array<float, kGamepadAxisCount> gamepadAxes{};  // of all pads, the value largest in magnitude
  std::optional<Vector2> pointerPosition;              // none until the mouse was first seen
  Vector2 mouseDelta{0};                               // pixels, y up
  float scrollDelta = 0;                               // notches, up positive
  std::vector<Contact> contacts;
};

}  // namespace engine
