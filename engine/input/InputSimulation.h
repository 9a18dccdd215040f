#pragma once

#include <string>
#include <string_view>

#include "engine/input/InputFrame.h"

namespace engine {

// What tests and the computer player use to drive input. Calls shape the next frame; the input
// manager takes it at its next poll, and every query then answers as if a person had done it.
// Held states carry over to later frames until changed; the mouse movement, the scroll and the
// pointer events are used once.
class InputSimulation {
 public:
  void SetKey(Key key, bool held);
  void SetButton(std::string_view name, bool held);
  void SetAxis(std::string_view name, float value);
  void ClearAxis(std::string_view name);
  void SetGamepadButton(GamepadButton button, bool held);
  void SetGamepadAxis(GamepadAxis axis, float value);
  void SetMousePosition(const Vector2& position);
  void MoveMouse(const Vector2& delta);
  void Scroll(float notches);
  // Puts finger `id` on the screen at `position`, or moves it there.
  void Touch(int id, const Vector2& position);
  void Lift(int id);
  void AddPointerChange(const PointerChange& event);
  // Lets go of everything.
  void Clear();

  // Replay: the next frame is exactly `frame`.
  void SetNextFrame(InputFrame frame) { next_ = std::move(frame); }
  [[nodiscard]] const InputFrame& nextFrame() const { return next_; }

  // Called by the input manager at its poll: the frame to apply; what happens once is cleared.
  [[nodiscard]] InputFrame TakeFrame();

 private:
  InputFrame next_;
};

}  // namespace engine
