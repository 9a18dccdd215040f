#pragma once

#include <SDL.h>

#include <array>
#include <bitset>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AxisInput.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/ButtonState.h"
#include "engine/input/Cursor.h"
#include "engine/input/DeviceInput.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputSimulation.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchTracker.h"
#include "engine/ui/PointerChange.h"

namespace engine {

class World;

// The engine's input manager: named axes and buttons bound in content/settings/input.json, keys,
// the mouse, touches, gamepads and the cursor. It polls first in the frame, so every component
// sees the same input for the whole frame, and it turns the frame's mouse and touches into pointer
// events for the UI, which it hands to the world's UiSystem (when there is one) to route.
//
// Events come from whatever owns the SDL event queue, through HandleEvent; with no window it runs
// on simulated input alone (headless). Creating it installs it as the world's provider of named
// axis values (AxisInput) until it is destroyed.
class InputManager final : public WorldSystem {
 public:
  static constexpr int kOrder = -1000;
  using PointerListener = std::function<void(const PointerChange&)>;

  explicit InputManager(World& world);
  ~InputManager() override;
  InputManager(const InputManager&) = delete;
  InputManager& operator=(const InputManager&) = delete;

  [[nodiscard]] int Order() const override { return kOrder; }
  void PollInput() override;

  // Device side.
  void HandleEvent(const SDL_Event& event);
  bool OpenGamepads() { return devices_.OpenGamepads(); }
  [[nodiscard]] int gamepadCount() const { return devices_.gamepadCount(); }
  void SetScreenSize(const Vector2& pixels) { devices_.SetScreenSize(pixels); }
  [[nodiscard]] Vector2 screenSize() const { return devices_.screenSize(); }

  // Bindings: read at creation from the content folder; replacing them starts every axis and
  // button afresh.
  [[nodiscard]] const InputBindings& bindings() const { return bindings_; }
  void SetBindings(InputBindings bindings);
  [[nodiscard]] bool mouseAsTouch() const { return mouseAsTouch_; }
  void SetMouseAsTouch(bool enabled) { mouseAsTouch_ = enabled; }

  // Named axes: smoothed (keys ease in and out) and raw. An unknown name reads 0, with an error
  // in the log the first time it is asked for.
  [[nodiscard]] float GetAxis(std::string_view name) const;
  [[nodiscard]] float GetAxisRaw(std::string_view name) const;
  // A named axis as the camera's look should take it (what AxisInput gives the aim axes): the
  // mouse's movement counts only while the cursor is locked, for a free cursor is pointing at
  // something, and a mouse acting as a finger is dragging a touch control.
  [[nodiscard]] float LookAxis(std::string_view name) const;
  // Named buttons: held, went down this frame, came up this frame.
  [[nodiscard]] bool GetButton(std::string_view name) const;
  [[nodiscard]] bool GetButtonDown(std::string_view name) const;
  [[nodiscard]] bool GetButtonUp(std::string_view name) const;
  // Key::Count or a value outside the enumeration reads as a key never pressed.
  [[nodiscard]] bool GetKey(Key key) const { return KeyState(key).held; }
  [[nodiscard]] bool GetKeyDown(Key key) const { return KeyState(key).down; }
  [[nodiscard]] bool GetKeyUp(Key key) const { return KeyState(key).up; }
  // 0 left, 1 right, 2 middle.
  [[nodiscard]] bool GetMouseButton(int button) const;
  [[nodiscard]] bool GetMouseButtonDown(int button) const;
  [[nodiscard]] bool GetMouseButtonUp(int button) const;
  [[nodiscard]] bool GetGamepadButton(GamepadButton button) const {
    return ButtonIndex(button) < kGamepadButtonCount && gamepad_[ButtonIndex(button)].held;
  }
  [[nodiscard]] bool GetGamepadButtonDown(GamepadButton button) const {
    return ButtonIndex(button) < kGamepadButtonCount && gamepad_[ButtonIndex(button)].down;
  }
  [[nodiscard]] bool GetGamepadButtonUp(GamepadButton button) const {
    return ButtonIndex(button) < kGamepadButtonCount && gamepad_[ButtonIndex(button)].up;
  }

  // Screen pixels, origin bottom-left, y up.
  [[nodiscard]] Vector2 pointerPosition() const { return pointerPosition_; }
  [[nodiscard]] Vector2 mouseDelta() const { return mouseDelta_; }
  [[nodiscard]] float scrollDelta() const { return scrollDelta_; }

  // The fingers on the screen this frame, in the order they went down.
  [[nodiscard]] int touchesHeld() const { return static_cast<int>(touches_.touches().size()); }
  [[nodiscard]] const std::vector<Touch>& touches() const { return touches_.touches(); }
  // An index outside 0..touchesHeld()-1 gives a default touch and an error in the log.
  [[nodiscard]] Touch GetTouch(int index) const;

  [[nodiscard]] Cursor& cursor() { return cursor_; }
  [[nodiscard]] const Cursor& cursor() const { return cursor_; }

  // This frame's pointer events (mouse first, then touches in list order, then simulated ones);
  // the UI and the listeners get them at the end of the poll.
  [[nodiscard]] const std::vector<PointerChange>& pointerEvents() const { return pointerEvents_; }
  int AddPointerListener(PointerListener listener);
  void RemovePointerListener(int id);

  [[nodiscard]] InputSimulation& simulation() { return simulation_; }
  // The simulated frame the last poll took, for recording a run.
  [[nodiscard]] const InputFrame& lastSimulatedFrame() const { return lastSimulatedFrame_; }

 private:
  struct AxisValue {
    float value = 0;
    float raw = 0;
  };

  void MergeSimulation(RawInput& raw);
  void UpdateKeys(const RawInput& raw);
  void UpdateMouse(const RawInput& raw);
  void UpdateTouches(const RawInput& raw);
  void UpdateButtons(const RawInput& raw);
  void UpdateAxes(const RawInput& raw, float dt);
  void BuildPointerEvents(const Vector2& previousMouse);
  void ApplyCursor();
  [[nodiscard]] bool Held(const RawInput& raw, const std::vector<Key>& keys,
                          const std::vector<GamepadButton>& buttons) const;
  [[nodiscard]] const ButtonState* FindButton(std::string_view name) const;
  [[nodiscard]] const ButtonState& KeyState(Key key) const;
  void ReportUnknown(std::string_view kind, std::string_view name) const;

  World& world_;
  InputBindings bindings_;
  bool mouseAsTouch_ = false;
  DeviceInput devices_;
  InputSimulation simulation_;
  InputFrame lastSimulatedFrame_;
  std::bitset<kKeyCount> simulatedKeys_;  // held by the last simulated frame, for its edges
  std::bitset<kGamepadButtonCount> simulatedGamepad_;
  std::set<std::string, std::less<>> simulatedButtons_;
  Cursor cursor_;

  std::array<ButtonState, kKeyCount> keys_{};
  std::array<ButtonState, kGamepadButtonCount> gamepad_{};
  std::map<std::string, ButtonState, std::less<>> buttons_;
  std::vector<float> keyAxisValues_;  // easing state of each keys binding, by binding index
  std::map<std::string, AxisValue, std::less<>> axes_;
  std::map<std::string, float, std::less<>> lookAxes_;  // smoothed, as LookAxis gives them
  Vector2 pointerPosition_{0};
  Vector2 mouseDelta_{0};
  float scrollDelta_ = 0;
  TouchTracker touches_;
  std::vector<PointerChange> pointerEvents_;
  std::vector<std::pair<int, PointerListener>> pointerListeners_;
  int lastListenerId_ = 0;
  mutable std::set<std::string, std::less<>> reportedUnknown_;
  AxisInput::Installation axisInstallation_;  // last: taken out before anything it reads goes
};

}  // namespace engine
