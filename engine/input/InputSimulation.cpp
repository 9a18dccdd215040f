/*
 * Edits one pending frame in place and hands out a copy of it at each take. Only the state at the
 * moment of the take counts, so a key set and released between two takes leaves no trace.
 */
#include "engine/input/InputSimulation.h"

#include <algorithm>

namespace engine {

void InputSimulation::SetKey(Key key, bool held) {
  if (held) {
    next_.keys.insert(key);
  } else {
    next_.keys.erase(key);
  }
}

void InputSimulation::SetButton(std::string_view name, bool held) {
  if (held) {
    next_.buttons.emplace(name);
  } else {
    next_.buttons.erase(std::string(name));
  }
}

void InputSimulation::SetAxis(std::string_view name, float value) {
  next_.axes[std::string(name)] = value;
}

void InputSimulation::ClearAxis(std::string_view name) {
  next_.axes.erase(std::string(name));
}

void InputSimulation::SetGamepadButton(GamepadButton button, bool held) {
  if (held) {
    next_.gamepadButtons.insert(button);
  } else {
    next_.gamepadButtons.erase(button);
  }
}

void InputSimulation::SetGamepadAxis(GamepadAxis axis, float value) {
  next_.gamepadAxes[axis] = value;
}

void InputSimulation::SetMousePosition(const Vector2& position) {
  next_.pointerPosition = position;
}

// Moves add up until the frame is taken: 3 and then 4 pixels to the right arrive as 7.
void InputSimulation::MoveMouse(const Vector2& delta) {
  next_.mouseDelta += delta;
}

void InputSimulation::Scroll(float notches) {
  next_.scrollDelta += notches;
}

void InputSimulation::Touch(int id, const Vector2& position) {
  // A known finger keeps its place in the list, which preserves the order the fingers went down; a
  // new one goes to the end.
  auto found = std::find_if(next_.fingers.begin(), next_.fingers.end(),
                            [id](const SimulatedFinger& finger) { return finger.id == id; });
  if (found == next_.fingers.end()) {
    next_.fingers.push_back({id, position});
  } else {
    found->position = position;
  }
}

void InputSimulation::Lift(int id) {
  std::erase_if(next_.fingers, [id](const SimulatedFinger& finger) { return finger.id == id; });
}

void InputSimulation::AddPointerChange(const PointerChange& event) {
  next_.pointerEvents.push_back(event);
}

void InputSimulation::Clear() {
  next_ = {};
}

InputFrame InputSimulation::TakeFrame() {
  // Copied before the clearing below, so the caller still gets the movement and events. The
  // pointer position stays for later frames.
  InputFrame frame = next_;
  next_.mouseDelta = Vector2(0);
  next_.scrollDelta = 0;
  next_.pointerEvents.clear();
  return frame;
}

}  // namespace engine
