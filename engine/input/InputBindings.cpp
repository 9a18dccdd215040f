/*
 * Builds the default bindings and answers whether a name is bound. AxisBinding::Make sets the
 * tuning that suits a source, the local helpers add the one control that source reads, and
 * Defaults collects the results into two lists. Axis names repeat there, once for each device that
 * drives the axis.
 */
#include "engine/input/InputBindings.h"

#include <algorithm>

namespace engine {
namespace {

AxisBinding KeyAxis(std::string name, std::vector<Key> positive, std::vector<Key> negative) {
  AxisBinding axis = AxisBinding::Make(std::move(name), AxisSource::Keys);
  axis.positive = std::move(positive);
  axis.negative = std::move(negative);
  // Make leaves snap off, so it is turned on here for the built-in key axes; an axis that starts
  // from Make alone does not snap.
  axis.snap = true;
  return axis;
}

AxisBinding MouseMovement(std::string name, MouseAxis mouseAxis) {
  AxisBinding axis = AxisBinding::Make(std::move(name), AxisSource::Mouse);
  axis.mouseAxis = mouseAxis;
  return axis;
}

AxisBinding Stick(std::string name, GamepadAxis gamepadAxis) {
  AxisBinding axis = AxisBinding::Make(std::move(name), AxisSource::Gamepad);
  axis.gamepadAxis = gamepadAxis;
  return axis;
}

ButtonBinding Button(std::string name, std::vector<Key> keys, std::vector<GamepadButton> gamepad) {
  return ButtonBinding{std::move(name), std::move(keys), std::move(gamepad)};
}

}  // namespace

AxisBinding AxisBinding::Make(std::string name, AxisSource source) {
  AxisBinding axis;
  axis.name = std::move(name);
  axis.source = source;
  // With a sensitivity of 3 units per second, a held key takes a third of a second from 0 to 1.
  // Gravity is 0 for the mouse and gamepad because only key axes ease back. There is no default
  // case, so a new source would keep the member defaults until it gets its own.
  switch (source) {
    case AxisSource::Keys:
      axis.sensitivity = 3;
      axis.gravity = 3;
      axis.dead = 0.001f;
      break;
    case AxisSource::Mouse:
      axis.sensitivity = 0.1f;
      axis.gravity = 0;
      axis.dead = 0;
      break;
    case AxisSource::Gamepad:
      axis.sensitivity = 1;
      axis.gravity = 0;
      axis.dead = 0.19f;
      break;
  }
  return axis;
}

InputBindings InputBindings::Defaults() {
  using K = Key;
  using G = GamepadButton;
  InputBindings bindings;
  // The right stick shares "Mouse X" and "Mouse Y" with the mouse, so code that reads those axes
  // needs no gamepad case of its own.
  bindings.axes = {
      KeyAxis("Horizontal", {K::D, K::RightArrow}, {K::A, K::LeftArrow}),
      Stick("Horizontal", GamepadAxis::LeftX),
      KeyAxis("Vertical", {K::W, K::UpArrow}, {K::S, K::DownArrow}),
      Stick("Vertical", GamepadAxis::LeftY),
      MouseMovement("Mouse X", MouseAxis::X),
      Stick("Mouse X", GamepadAxis::RightX),
      MouseMovement("Mouse Y", MouseAxis::Y),
      Stick("Mouse Y", GamepadAxis::RightY),
  };
  bindings.buttons = {
      Button("Fire", {K::Mouse0, K::LeftControl}, {G::RightTrigger, G::RightShoulder}),
      Button("Interaction", {K::E}, {G::Y}),
      Button("Reload", {K::R}, {G::X}),
      Button("Switch1", {K::Alpha1}, {G::DpadUp}),
      Button("Switch2", {K::Alpha2}, {G::DpadRight}),
      Button("Switch3", {K::Alpha3}, {G::DpadDown}),
      Button("Switch4", {K::Alpha4}, {G::DpadLeft}),
      Button("Jump", {K::Space}, {G::A}),
      // The first-person mover reads Left Shift and C itself; these give a gamepad the same.
      Button("Run", {}, {G::LeftStick}),
      Button("Crouch", {}, {G::B}),
  };
  return bindings;
}

// The comparison is exact, including case, and stops at the first match, so repeated names do no
// harm. An empty list gives false.
bool InputBindings::HasAxis(std::string_view name) const {
  return std::any_of(axes.begin(), axes.end(), [&](const AxisBinding& axis) { return axis.name == name; });
}

bool InputBindings::HasButton(std::string_view name) const {
  return std::any_of(buttons.begin(), buttons.end(),
                     [&](const ButtonBinding& button) { return button.name == name; });
}

}  // namespace engine
