#pragma once

#include <string>
#include <vector>

#include "engine/input/GamepadControl.h"
#include "engine/input/Key.h"

namespace engine {

enum class AxisSource {
  Keys,    // a positive and a negative set of keys or gamepad buttons, eased toward -1, 0 or 1
  Mouse,   // the mouse's movement of the frame
  Gamepad  // a stick or trigger of any connected gamepad
};

enum class MouseAxis { X, Y, Wheel };

// One source of a named axis. Several bindings may share a name; the axis then reads the binding
// whose value is largest in magnitude this frame.
struct AxisBinding {
  std::string name;
  AxisSource source = AxisSource::Keys;
  std::vector<Key> positive;                     // Keys
  std::vector<Key> negative;                     // Keys
  std::vector<GamepadButton> gamepadPositive;    // Keys: gamepad buttons that push like `positive`
  std::vector<GamepadButton> gamepadNegative;    // Keys
  MouseAxis mouseAxis = MouseAxis::X;            // Mouse: pixels, x right, y up, wheel notches up
  GamepadAxis gamepadAxis = GamepadAxis::LeftX;  // Gamepad
  // Keys: units per second toward the pressed direction; Mouse: axis units per pixel; Gamepad: a
  // multiplier of the stick value. >= 0.
  float sensitivity = 3;
  float gravity = 3;    // Keys only: units per second back to 0 when nothing is pressed, >= 0
  float dead = 0.001f;  // 0..1 (exclusive): magnitudes below it read 0; gamepad values are rescaled above it
  bool snap = false;    // Keys only: pressing the opposite direction jumps to 0 first
  bool invert = false;

  // A binding of `source` with that source's usual tuning: keys 3/3/0.001, mouse 0.1 per pixel,
  // gamepad 1 with a dead zone of 0.19.
  [[nodiscard]] static AxisBinding Make(std::string name, AxisSource source);

  friend bool operator==(const AxisBinding&, const AxisBinding&) = default;
};

// A named button: held while any of its keys or gamepad buttons is held.
struct ButtonBinding {
  std::string name;
  std::vector<Key> keys;
  std::vector<GamepadButton> gamepad;

  friend bool operator==(const ButtonBinding&, const ButtonBinding&) = default;
};

// Every named axis and button, and how the mouse is used. Read from content/settings/input.json;
// the defaults below are also what that file ships with.
struct InputBindings {
  std::vector<AxisBinding> axes;
  std::vector<ButtonBinding> buttons;
  bool mouseAsTouch = false;  // the left mouse button acts as a finger (to try the touch controls)

  // The game's axes "Horizontal", "Vertical", "Mouse X", "Mouse Y" and buttons "Fire",
  // "Interaction", "Reload", "Switch1".."Switch4", "Jump", for keyboard and mouse and for a gamepad,
  // and "Run" and "Crouch" for a gamepad only.
  [[nodiscard]] static InputBindings Defaults();

  [[nodiscard]] bool HasAxis(std::string_view name) const;
  [[nodiscard]] bool HasButton(std::string_view name) const;

  friend bool operator==(const InputBindings&, const InputBindings&) = default;
};

}  // namespace engine
