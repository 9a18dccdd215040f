/*
 * Gathers SDL events between two samples into one picture of keyboard, mouse, touch and gamepads.
 * HandleEvent sorts each event to a handler that translates SDL's codes and top-down coordinates
 * and updates `state_`; buttons and axes are kept per pad in `gamepads_`, while their press and
 * release edges go into the shared `state_`. TakeSample then copies `state_`, merges the pads into
 * the copy and clears what belonged to that span only. Pads are opened by OpenGamepads or by SDL's
 * device events and closed on removal or in the destructor.
 */
#include "engine/input/DeviceInput.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Only keys without a computable place are listed; KeyOfScancode works out letters, digits and F1
// to F12 before it searches here. Both Enter keys give the same Key.
constexpr std::pair<SDL_Scancode, Key> kNamedScancodes[] = {
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_KP_ENTER, Key::Return},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_UP, Key::UpArrow},
    {SDL_SCANCODE_DOWN, Key::DownArrow},
    {SDL_SCANCODE_LEFT, Key::LeftArrow},
    {SDL_SCANCODE_RIGHT, Key::RightArrow},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_BACKSLASH, Key::Backslash},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, Key::Quote},
    {SDL_SCANCODE_GRAVE, Key::BackQuote},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
};

// Needs the Key values from `first` on to be consecutive and in SDL's order: SDL_SCANCODE_C is two
// past SDL_SCANCODE_A, so it becomes Key::A + 2.
Key Offset(Key first, int offset) {
  return static_cast<Key>(static_cast<int>(first) + offset);
}

std::optional<Key> KeyOfScancode(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return Offset(Key::A, scancode - SDL_SCANCODE_A);
  }
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return Offset(Key::Alpha1, scancode - SDL_SCANCODE_1);
  }
  // SDL places 0 after 9, so the range from 1 to 9 above does not cover it.
  if (scancode == SDL_SCANCODE_0) {
    return Key::Alpha0;
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return Offset(Key::F1, scancode - SDL_SCANCODE_F1);
  }
  for (const auto& [code, key] : kNamedScancodes) {
    if (code == scancode) {
      return key;
    }
  }
  return std::nullopt;
}

std::optional<Key> KeyOfMouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return Key::Mouse0;
    case SDL_BUTTON_RIGHT:
      return Key::Mouse1;
    case SDL_BUTTON_MIDDLE:
      return Key::Mouse2;
    case SDL_BUTTON_X1:
      return Key::Mouse3;
    case SDL_BUTTON_X2:
      return Key::Mouse4;
    default:
      return std::nullopt;
  }
}

// The cast holds only while GamepadButton keeps SDL's order up to the right D-pad button; codes
// beyond that yield nothing. The trigger buttons do not come this way but from HandleGamepadAxis.
std::optional<GamepadButton> ButtonOfController(Uint8 button) {
  // SDL's first fifteen controller buttons are in the same order as ours.
  if (button > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
    return std::nullopt;
  }
  return static_cast<GamepadButton>(button);
}

std::optional<GamepadAxis> AxisOfController(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return GamepadAxis::RightTrigger;
    default:
      return std::nullopt;
  }
}

// SDL reads sticks with down positive; the game wants up positive.
float AxisValue(GamepadAxis axis, Sint16 raw) {
  // Raw values reach from -32768 to 32767, so the lowest one divides to slightly under -1 and
  // needs the clamp.
  const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  const bool vertical = axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY;
  return vertical ? -value : value;
}

std::string ControllerName(SDL_GameController* controller) {
  // SDL may return null for a pad without a name, and a std::string must not be built from null.
  const char* name = SDL_GameControllerName(controller);
  return name ? name : "unnamed gamepad";
}

}  // namespace

// Controllers are closed while their subsystem still runs. The subsystem is quit only if
// OpenGamepads started it here, which keeps SDL's count of starts and quits balanced.
DeviceInput::~DeviceInput() {
  for (auto& [instance, pad] : gamepads_) {
    SDL_GameControllerClose(pad.controller);
  }
  if (startedGamepads_) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
}

void DeviceInput::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // The system's auto-repeat sends further key-downs for a key that is already held; they are
      // no new presses.
      if (event.key.repeat == 0) {
        if (const auto key = KeyOfScancode(event.key.keysym.scancode)) {
          SetKey(*key, event.type == SDL_KEYDOWN);
        }
      }
      break;
    case SDL_MOUSEMOTION:
      HandleMouseMotion(event.motion);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouseButton(event.button);
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID) {
        const float notches = event.wheel.preciseY;
        // With a flipped wheel SDL reports the opposite sign, so negating restores it. Notches add
        // up because several wheel events can arrive before one sample.
        state_.scrollDelta += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleTouch(event.tfinger);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index; for a removed one, as for button and axis
      // events, it is the instance id. The two must not be swapped.
      AddGamepad(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      RemoveGamepad(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto pad = gamepads_.find(event.cbutton.which);
      const auto button = ButtonOfController(event.cbutton.button);
      if (pad != gamepads_.end() && button) {
        SetGamepadButton(pad->second, *button, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      HandleGamepadAxis(event.caxis);
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    default:
      break;
  }
}

// Records an edge only when the held state really changes, so repeated downs or ups are harmless.
// Edges stay set until TakeSample: a key tapped between two samples reads as not held, yet both
// pressed and released. Mouse buttons take this way too.
void DeviceInput::SetKey(Key key, bool down) {
  const std::size_t index = KeyIndex(key);
  if (down && !state_.keysHeld[index]) {
    state_.keysPressed[index] = true;
  } else if (!down && state_.keysHeld[index]) {
    state_.keysReleased[index] = true;
  }
  state_.keysHeld[index] = down;
}

// Works like SetKey, but compares with this pad's own held bits while the edges are shared by all
// pads. A press on a second pad therefore counts even while the first holds the same button.
void DeviceInput::SetGamepadButton(Gamepad& pad, GamepadButton button, bool down) {
  const std::size_t index = ButtonIndex(button);
  if (down && !pad.held[index]) {
    state_.gamepadPressed[index] = true;
  } else if (!down && pad.held[index]) {
    state_.gamepadReleased[index] = true;
  }
  pad.held[index] = down;
}

void DeviceInput::HandleWindowEvent(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.event == SDL_WINDOWEVENT_RESIZED) {
    // Both events carry the new width and height in data1 and data2. The size is kept for
    // conversions where no window can be asked.
    screenSize_ = Vector2(static_cast<float>(event.data1), static_cast<float>(event.data2));
  } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    LoseFocus();
  }
}

void DeviceInput::HandleMouseMotion(const SDL_MouseMotionEvent& event) {
  if (event.which == SDL_TOUCH_MOUSEID) {
    return;  // SDL's copy of a touch; the touch itself is reported
  }
  state_.pointerPosition =
      ScreenPoint(event.windowID, static_cast<float>(event.x), static_cast<float>(event.y));
  // Movement adds up over all events until the next sample, while the position above is simply the
  // latest. SDL counts y downward, so a yrel of -5 adds 5 upward.
  state_.mouseDelta += Vector2(static_cast<float>(event.xrel), -static_cast<float>(event.yrel));
}

void DeviceInput::HandleMouseButton(const SDL_MouseButtonEvent& event) {
  if (event.which == SDL_TOUCH_MOUSEID) {
    return;
  }
  // The button event brings its own position, so a click is placed correctly even without a motion
  // event before it.
  state_.pointerPosition =
      ScreenPoint(event.windowID, static_cast<float>(event.x), static_cast<float>(event.y));
  if (const auto key = KeyOfMouseButton(event.button)) {
    SetKey(*key, event.type == SDL_MOUSEBUTTONDOWN);
  }
}

void DeviceInput::HandleTouch(const SDL_TouchFingerEvent& event) {
  if (event.touchId == SDL_MOUSE_TOUCHID) {
    return;  // SDL's copy of the mouse; mouse-as-touch is ours to do
  }
  const ContactKey key{ContactKey::Source::TouchDevice, event.touchId, event.fingerId};
  const Vector2 size = ScreenSizeOf(event.windowID);
  // SDL gives finger positions as fractions of the window from its top left. In a window 600 high,
  // a y of 0.25 becomes 0.75 * 600 = 450 from the bottom.
  const Vector2 position(event.x * size.x, (1.0f - event.y) * size.y);
  // The latest contact of that finger: an id reused before the last lift was taken starts anew.
  const auto latest = std::find_if(state_.contacts.rbegin(), state_.contacts.rend(),
                                   [&](const Contact& contact) { return contact.key == key; });
  // A lifted contact stays in the list until it has been sampled, so it must not be taken for a
  // finger that is still down; a new touch with the same id gets its own entry.
  const bool known = latest != state_.contacts.rend() && !latest->lifted;
  if (event.type == SDL_FINGERDOWN) {
    // A second down for a finger already on the screen changes nothing.
    if (!known) {
      state_.contacts.push_back({key, position, false, false});
    }
    return;
  }
  if (!known) {
    return;  // motion or lift of a finger that went down before we listened
  }
  Contact* found = &*latest;
  found->position = position;
  found->lifted = found->lifted || event.type == SDL_FINGERUP;
}

void DeviceInput::AddGamepad(int deviceIndex) {
  // Reads the id before opening, so that a pad found by both OpenGamepads and SDL's added event is
  // opened once. A negative id means SDL could not tell, and the open below decides.
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (instance >= 0 && gamepads_.contains(instance)) {
    return;  // SDL announces the pads that were open already
  }
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning(std::string("Gamepad ") + std::to_string(deviceIndex) +
                 " cannot be opened: " + SDL_GetError());
    return;
  }
  // Pads are stored by instance id because later events name them so, while device indexes shift
  // as pads come and go.
  const SDL_JoystickID opened = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  Gamepad pad;
  pad.controller = controller;
  pad.name = ControllerName(controller);
  Log::Info("Gamepad connected: " + pad.name);
  gamepads_.emplace(opened, std::move(pad));
}

void DeviceInput::RemoveGamepad(SDL_JoystickID instance) {
  const auto found = gamepads_.find(instance);
  if (found == gamepads_.end()) {
    return;
  }
  Gamepad& pad = found->second;
  // Lets go of every button first, so a button held when the pad was unplugged still leaves a
  // release edge in `state_`, which outlives the pad. `pad` refers into the map, so its name and
  // controller must be used before the erase.
  for (std::size_t i = 0; i < kGamepadButtonCount; ++i) {
    SetGamepadButton(pad, static_cast<GamepadButton>(i), false);
  }
  Log::Info("Gamepad disconnected: " + pad.name);
  SDL_GameControllerClose(pad.controller);
  gamepads_.erase(found);
}

void DeviceInput::HandleGamepadAxis(const SDL_ControllerAxisEvent& event) {
  const auto pad = gamepads_.find(event.which);
  const auto axis = AxisOfController(event.axis);
  if (pad == gamepads_.end() || !axis) {
    return;
  }
  const float value = AxisValue(*axis, event.value);
  pad->second.axes[AxisIndex(*axis)] = value;
  // A trigger is an analog axis and a button at once. It counts as held from the threshold up, and
  // SetGamepadButton turns only the crossings into edges.
  if (*axis == GamepadAxis::LeftTrigger || *axis == GamepadAxis::RightTrigger) {
    const GamepadButton button =
        *axis == GamepadAxis::LeftTrigger ? GamepadButton::LeftTrigger : GamepadButton::RightTrigger;
    SetGamepadButton(pad->second, button, value >= kTriggerButtonThreshold);
  }
}

// Keys and mouse buttons are let go through SetKey, so those held leave a release edge and the
// rest stay untouched. Contacts are marked canceled rather than lifted, which lets a reader tell
// an interrupted touch from a finished one; TakeSample drops them after reporting them once.
// Gamepad state is left as it is.
void DeviceInput::LoseFocus() {
  // Releases that happen while another window has the focus never reach us.
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    SetKey(static_cast<Key>(i), false);
  }
  for (Contact& contact : state_.contacts) {
    contact.canceled = true;
  }
}

// May be called again: the subsystem starts once, and later calls only look for pads not yet open.
// After a failed start the flag stays false, so another call tries anew. True means gamepads can
// be used, not that one is connected.
bool DeviceInput::OpenGamepads() {
  if (!startedGamepads_) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      Log::Warning(std::string("Gamepads unavailable: ") + SDL_GetError());
      return false;
    }
    startedGamepads_ = true;
  }
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    // Joysticks that SDL has no controller mapping for are passed over.
    if (SDL_IsGameController(index)) {
      AddGamepad(index);
    }
  }
  return true;
}

// Asks the window for its current size and remembers it; with no window id, no video subsystem or
// an unknown window, it answers with the last size known.
Vector2 DeviceInput::ScreenSizeOf(Uint32 windowId) {
  if (windowId != 0 && SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
      int width = 0;
      int height = 0;
      SDL_GetWindowSize(window, &width, &height);
      screenSize_ = Vector2(static_cast<float>(width), static_cast<float>(height));
    }
  }
  return screenSize_;
}

// Moves the origin from the top left to the bottom left: at a height of 600, y 0 becomes 600 and y
// 600 becomes 0.
Vector2 DeviceInput::ScreenPoint(Uint32 windowId, float x, float y) {
  return Vector2(x, ScreenSizeOf(windowId).y - y);
}

// Call this once per frame: it empties the edges and movement, so a second call would miss what
// the first one took. The pads are merged into the copy alone, so nothing of a pad lingers in
// `state_` after it is removed.
RawInput DeviceInput::TakeSample() {
  RawInput sample = state_;
  for (const auto& [instance, pad] : gamepads_) {
    sample.gamepadHeld |= pad.held;
    for (std::size_t i = 0; i < kGamepadAxisCount; ++i) {
      // The pad pushed furthest wins each axis, whatever the direction: 0.3 and -0.8 give -0.8.
      // Adding them up could leave the range, and a resting pad cannot mask one in use.
      if (std::abs(pad.axes[i]) > std::abs(sample.gamepadAxes[i])) {
        sample.gamepadAxes[i] = pad.axes[i];
      }
    }
  }
  // Clearing comes after the copy, or the sample would lose its edges. Held keys, the pointer
  // position and fingers still down carry over to the next sample.
  state_.keysPressed.reset();
  state_.keysReleased.reset();
  state_.gamepadPressed.reset();
  state_.gamepadReleased.reset();
  state_.mouseDelta = Vector2(0);
  state_.scrollDelta = 0;
  // Ended contacts go only now, so even a touch that began and ended between two samples is
  // reported once.
  std::erase_if(state_.contacts, [](const Contact& contact) { return contact.lifted || contact.canceled; });
  return sample;
}

}  // namespace engine
