#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/RawInput.h"

namespace engine {

// The real devices, as SDL reports them: keyboard, mouse, touch screens and game controllers
// (plugged in and out while the game runs). Fed one SDL_Event at a time by whatever pumps the
// event queue (the window); with no window it simply never hears anything.
class DeviceInput {
 public:
  DeviceInput() = default;
  ~DeviceInput();
  DeviceInput(const DeviceInput&) = delete;
  DeviceInput& operator=(const DeviceInput&) = delete;

  void HandleEvent(const SDL_Event& event);

  // Starts SDL's game controller support and opens the pads already plugged in; later ones come
  // through HandleEvent. False, with a warning in the log, when SDL cannot provide it.
  bool OpenGamepads();
  [[nodiscard]] int gamepadCount() const { return static_cast<int>(gamepads_.size()); }

  // The size of the screen in pixels, for turning window coordinates (y down) and normalised
  // touch coordinates into screen pixels (y up). Followed from window events and window lookups.
  void SetScreenSize(const Vector2& pixels) { screenSize_ = pixels; }
  [[nodiscard]] Vector2 screenSize() const { return screenSize_; }

  // The devices' state now and what happened since the last call.
  [[nodiscard]] RawInput TakeSample();

 private:
  struct Gamepad {
    SDL_GameController* controller = nullptr;
    std::string name;
    std::bitset<kGamepadButtonCount> held;
    std::array<float, kGamepadAxisCount> axes{};
  };

  void SetKey(Key key, bool down);
  void SetGamepadButton(Gamepad& pad, GamepadButton button, bool down);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleMouseMotion(const SDL_MouseMotionEvent& event);
  void HandleMouseButton(const SDL_MouseButtonEvent& event);
  void HandleTouch(const SDL_TouchFingerEvent& event);
  void AddGamepad(int deviceIndex);
  void RemoveGamepad(SDL_JoystickID instance);
  void HandleGamepadAxis(const SDL_ControllerAxisEvent& event);
  void LoseFocus();
  [[nodiscard]] Vector2 ScreenSizeOf(Uint32 windowId);
  [[nodiscard]] Vector2 ScreenPoint(Uint32 windowId, float x, float y);

  RawInput state_;  // held keys and contacts persist; edges and deltas are cleared at each sample
  std::map<SDL_JoystickID, Gamepad> gamepads_;
  Vector2 screenSize_{1280, 720};
  bool startedGamepads_ = false;
};

}  // namespace engine
