/*
 * Builds, once per poll, the key, button, axis, touch and pointer state that the queries then read
 * until the next poll. PollInput merges the simulated frame into the raw device sample first, so
 * the later steps mostly treat both alike. Keys and the mouse come before touches, because a mouse
 * acting as a finger is read from them, and pointer events are built from the finished state.
 * SetBindings sizes the tables that the button and axis steps fill, so bindings and tables have to
 * change together.
 */
#include "engine/input/InputManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AxisInput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/AxisFilter.h"
#include "engine/input/InputBindingsFile.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Relies on the mouse buttons being consecutive keys from Mouse0, so 2 gives the key two places
// after it. Callers check the range first.
Key MouseKey(int button) {
  return static_cast<Key>(KeyIndex(Key::Mouse0) + button);
}

bool ValidMouseButton(int button) {
  return button >= 0 && button <= 4;
}

// Bindings made in code may hold values outside the enumerations; those are never pressed.
template <std::size_t N>
bool Bit(const std::bitset<N>& bits, std::size_t index) {
  // The size test comes first because indexing a bitset past its end is undefined.
  return index < N && bits[index];
}

// Pairs of set bits: pressed where newly held, released where no longer held.
template <std::size_t N>
void AddTransitions(const std::bitset<N>& before, const std::bitset<N>& now, std::bitset<N>& pressed,
                    std::bitset<N>& released) {
  // Adds to the sets, so edges already recorded by the devices stay. With before 0110 and now
  // 0011, pressed gains 0001 and released gains 0100.
  pressed |= now & ~before;
  released |= before & ~now;
}

}  // namespace

InputManager::InputManager(World& world)
    : world_(world),
      bindings_(LoadInputBindings(world.settings().contentRoot / kInputBindingsPath, kInputBindingsPath)) {
  // The argument is a copy of the loaded bindings, so moving it back into the member is harmless;
  // the call is needed to build the tables.
  SetBindings(bindings_);
  axisInstallation_ =
      world.System<AxisInput>().Install([this](std::string_view axisName) { return LookAxis(axisName); });
}

InputManager::~InputManager() = default;

// Also replaces any earlier SetMouseAsTouch choice with the one in the bindings.
void InputManager::SetBindings(InputBindings bindings) {
  bindings_ = std::move(bindings);
  mouseAsTouch_ = bindings_.mouseAsTouch;
  // UpdateAxes indexes this by binding without a check, so its size must match the axes.
  keyAxisValues_.assign(bindings_.axes.size(), 0.0f);
  buttons_.clear();
  // Names are entered now so that a query before the first poll finds them at rest instead of
  // reporting them unknown. Bindings that share a name share one entry.
  for (const ButtonBinding& button : bindings_.buttons) {
    buttons_.try_emplace(button.name);
  }
  axes_.clear();
  for (const AxisBinding& axis : bindings_.axes) {
    axes_.try_emplace(axis.name);
  }
  reportedUnknown_.clear();
}

void InputManager::HandleEvent(const SDL_Event& event) {
  devices_.HandleEvent(event);
}

void InputManager::PollInput() {
  RawInput raw = devices_.TakeSample();
  lastSimulatedFrame_ = simulation_.TakeFrame();
  MergeSimulation(raw);
  // Saved before UpdateMouse overwrites it, as BuildPointerEvents compares the two to detect a
  // move.
  const Vector2 previousMouse = pointerPosition_;
  UpdateKeys(raw);
  UpdateMouse(raw);
  UpdateTouches(raw);
  UpdateButtons(raw);
  UpdateAxes(raw, world_.clock().unscaledFrameTime());
  BuildPointerEvents(previousMouse);
  ApplyCursor();
  // A copy, so a listener may add or remove listeners while events are delivered. One removed
  // midway still gets the rest of this frame's events, and one added starts with the next poll.
  const auto listeners = pointerListeners_;
  UiSystem* ui = world_.FindSystem<UiSystem>();
  for (const PointerChange& event : pointerEvents_) {
    if (ui) {
      ui->InjectPointer(event);
    }
    for (const auto& [id, listener] : listeners) {
      listener(event);
    }
  }
}

// Edges of simulated keys come from comparing this simulated frame with the last one, not with the
// devices. A simulated press therefore counts as a press even while the real key is already held.
void InputManager::MergeSimulation(RawInput& raw) {
  const InputFrame& frame = lastSimulatedFrame_;
  std::bitset<kKeyCount> keys;
  for (Key key : frame.keys) {
    if (KeyIndex(key) < kKeyCount) {
      keys[KeyIndex(key)] = true;
    }
  }
  // Has to run before simulatedKeys_ is overwritten, or no edge would be found.
  AddTransitions(simulatedKeys_, keys, raw.keysPressed, raw.keysReleased);
  raw.keysHeld |= keys;
  simulatedKeys_ = keys;

  std::bitset<kGamepadButtonCount> pad;
  for (GamepadButton button : frame.gamepadButtons) {
    if (ButtonIndex(button) < kGamepadButtonCount) {
      pad[ButtonIndex(button)] = true;
    }
  }
  for (const auto& [axis, value] : frame.gamepadAxes) {
    if (AxisIndex(axis) >= kGamepadAxisCount || !std::isfinite(value)) {
      continue;
    }
    float& merged = raw.gamepadAxes[AxisIndex(axis)];
    const float clamped = std::clamp(value, -1.0f, 1.0f);
    // The larger deflection wins and a tie keeps the device's: 0.3 from the device and -0.8
    // simulated give -0.8. A simulated 0 cannot centre a stick that is being pushed.
    merged = std::abs(clamped) > std::abs(merged) ? clamped : merged;
    // A trigger pulled far enough also counts as its button. It joins the set before the
    // transitions are taken, so the pull yields a press and letting go a release.
    if (axis == GamepadAxis::LeftTrigger && clamped >= kTriggerButtonThreshold) {
      pad[ButtonIndex(GamepadButton::LeftTrigger)] = true;
    } else if (axis == GamepadAxis::RightTrigger && clamped >= kTriggerButtonThreshold) {
      pad[ButtonIndex(GamepadButton::RightTrigger)] = true;
    }
  }
  AddTransitions(simulatedGamepad_, pad, raw.gamepadPressed, raw.gamepadReleased);
  raw.gamepadHeld |= pad;
  simulatedGamepad_ = pad;

  // A position replaces the device's only when one is given, while movement and scroll add to what
  // the devices reported.
  if (frame.pointerPosition) {
    raw.pointerPosition = frame.pointerPosition;
  }
  raw.mouseDelta += frame.mouseDelta;
  raw.scrollDelta += frame.scrollDelta;
  for (const SimulatedFinger& finger : frame.fingers) {
    // The source is part of the key, so simulated finger 0 stays distinct from the mouse's contact
    // 0. Lifting a finger shows up as its absence from this list.
    raw.contacts.push_back({{ContactKey::Source::Simulated, 0, finger.id}, finger.position, false, false});
  }
}

void InputManager::UpdateKeys(const RawInput& raw) {
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    // Both flags are passed because a key pressed and let go between two polls is no longer held,
    // yet its press must still register.
    keys_[i].Advance(raw.keysHeld[i], raw.keysPressed[i]);
  }
  for (std::size_t i = 0; i < kGamepadButtonCount; ++i) {
    gamepad_[i].Advance(raw.gamepadHeld[i], raw.gamepadPressed[i]);
  }
}

void InputManager::UpdateMouse(const RawInput& raw) {
  if (raw.pointerPosition) {
    pointerPosition_ = *raw.pointerPosition;
  }
  mouseDelta_ = raw.mouseDelta;
  scrollDelta_ = raw.scrollDelta;
}

// Needs this frame's keys and pointer position, so it runs after UpdateKeys and UpdateMouse.
void InputManager::UpdateTouches(const RawInput& raw) {
  std::vector<Contact> contacts = raw.contacts;
  const ButtonState& left = keys_[KeyIndex(Key::Mouse0)];
  if (mouseAsTouch_ && (left.held || left.down)) {
    // A click shorter than a frame still makes a touch that begins and then ends.
    contacts.push_back({{ContactKey::Source::Mouse, 0, 0}, pointerPosition_, !left.held, false});
  }
  touches_.Track(contacts);
}

// One held key or gamepad button is enough; empty lists give false.
bool InputManager::Held(const RawInput& raw, const std::vector<Key>& keys,
                        const std::vector<GamepadButton>& buttons) const {
  return std::any_of(keys.begin(), keys.end(), [&](Key key) { return Bit(raw.keysHeld, KeyIndex(key)); }) ||
         std::any_of(buttons.begin(), buttons.end(),
                     [&](GamepadButton button) { return Bit(raw.gamepadHeld, ButtonIndex(button)); });
}

void InputManager::UpdateButtons(const RawInput& raw) {
  struct Sample {
    bool held = false;
    bool pressed = false;
  };
  // Samples are combined by name first, so a button with several bindings advances once per poll
  // and stays held while one of them is held.
  std::map<std::string, Sample, std::less<>> samples;
  for (const ButtonBinding& binding : bindings_.buttons) {
    Sample& sample = samples[binding.name];
    sample.held = sample.held || Held(raw, binding.keys, binding.gamepad);
    for (Key key : binding.keys) {
      sample.pressed = sample.pressed || Bit(raw.keysPressed, KeyIndex(key));
    }
    for (GamepadButton button : binding.gamepad) {
      sample.pressed = sample.pressed || Bit(raw.gamepadPressed, ButtonIndex(button));
    }
  }
  for (const std::string& name : lastSimulatedFrame_.buttons) {
    Sample& sample = samples[name];
    sample.held = true;
    // Simulated buttons come only as held names, so a press is a name absent from the previous
    // frame. The set is replaced after this loop for that reason.
    sample.pressed = sample.pressed || !simulatedButtons_.contains(name);
  }
  simulatedButtons_ = {lastSimulatedFrame_.buttons.begin(), lastSimulatedFrame_.buttons.end()};
  // Names without a sample advance as not held, which is how a button that was only simulated
  // comes up again.
  for (auto& [name, state] : buttons_) {
    const auto sample = samples.find(name);
    state.Advance(sample != samples.end() && sample->second.held,
                  sample != samples.end() && sample->second.pressed);
  }
  // Adds simulated names that have no binding. It follows the loop above so that a new entry is
  // not advanced twice in one poll.
  for (const auto& [name, sample] : samples) {
    if (!buttons_.contains(name)) {
      buttons_[name].Advance(sample.held, sample.pressed);
    }
  }
}

void InputManager::UpdateAxes(const RawInput& raw, float dt) {
  // Values are reset but entries stay, so an axis once forced by simulation reads 0 afterwards
  // instead of being reported as unknown.
  for (auto& [name, axis] : axes_) {
    axis = {};
  }
  lookAxes_.clear();
  const bool mouseLooks = cursor_.cursorMode() == CursorMode::Captured && !mouseAsTouch_;
  for (std::size_t i = 0; i < bindings_.axes.size(); ++i) {
    const AxisBinding& binding = bindings_.axes[i];
    AxisValue value;
    switch (binding.source) {
      case AxisSource::Keys: {
        const float positive = Held(raw, binding.positive, binding.gamepadPositive) ? 1.0f : 0.0f;
        const float negative = Held(raw, binding.negative, binding.gamepadNegative) ? 1.0f : 0.0f;
        value.raw = positive - negative;
        // The eased value is stored before the dead zone and inversion, because the next step
        // continues from it.
        keyAxisValues_[i] = axis_filter::StepKeys(keyAxisValues_[i], value.raw, binding, dt);
        value.value = axis_filter::ApplyDeadZone(keyAxisValues_[i], binding.dead, false);
        break;
      }
      case AxisSource::Mouse: {
        const float movement = binding.mouseAxis == MouseAxis::X   ? raw.mouseDelta.x
                               : binding.mouseAxis == MouseAxis::Y ? raw.mouseDelta.y
                                                                   : raw.scrollDelta;
        // The dead zone applies after scaling here: 4 pixels at sensitivity 0.1 are tested as 0.4.
        // Frame time plays no part, as the movement is already a per-frame amount.
        value.value = axis_filter::ApplyDeadZone(movement * binding.sensitivity, binding.dead, false);
        value.raw = value.value;
        break;
      }
      case AxisSource::Gamepad: {
        const std::size_t axis = AxisIndex(binding.gamepadAxis);
        const float stick = axis < kGamepadAxisCount ? raw.gamepadAxes[axis] : 0.0f;
        // Here the dead zone applies to the stick itself, before scaling, so changing the
        // sensitivity does not change how far the stick must move.
        value.value = axis_filter::ApplyDeadZone(stick, binding.dead, true) * binding.sensitivity;
        value.raw = value.value;
        break;
      }
    }
    if (binding.invert) {
      value = {-value.value, -value.raw};
    }
    AxisValue& merged = axes_[binding.name];
    // Bindings of one name are not summed; the strongest wins and a tie keeps the earlier one.
    // Keys at 1 and a stick at -0.4 give 1. Smoothed and raw values are chosen separately.
    merged.value = std::abs(value.value) > std::abs(merged.value) ? value.value : merged.value;
    merged.raw = std::abs(value.raw) > std::abs(merged.raw) ? value.raw : merged.raw;
    const bool pointing =
        binding.source == AxisSource::Mouse && binding.mouseAxis != MouseAxis::Wheel && !mouseLooks;
    // The entry is created even when the movement is left out, so LookAxis finds 0 and does not
    // fall back to GetAxis, which would include the mouse. The wheel counts in either cursor mode.
    float& look = lookAxes_[binding.name];
    look = !pointing && std::abs(value.value) > std::abs(look) ? value.value : look;
  }
  // Runs last so a forced value replaces the bindings' result, even with 0.
  for (const auto& [name, value] : lastSimulatedFrame_.axes) {
    axes_[name] = {value, value};
    lookAxes_[name] = value;
  }
}

void InputManager::BuildPointerEvents(const Vector2& previousMouse) {
  pointerEvents_.clear();
  if (!mouseAsTouch_) {
    const ButtonState& left = keys_[KeyIndex(Key::Mouse0)];
    const auto mouseEvent = [&](PointerPhase phase) {
      pointerEvents_.push_back({PointerChange::kMousePointerId, pointerPosition_, phase});
    };
    // Down already carries the new position, so no Move is sent with it. Up is tested separately,
    // since a quick click can give both in one frame.
    if (left.down) {
      mouseEvent(PointerPhase::Down);
    } else if (pointerPosition_ != previousMouse) {
      mouseEvent(PointerPhase::Move);
    }
    if (left.up) {
      mouseEvent(PointerPhase::Up);
    }
  }
  for (const Touch& touch : touches_.touches()) {
    const auto touchEvent = [&](PointerPhase phase) {
      pointerEvents_.push_back({touch.fingerId, touch.position, phase});
    };
    switch (touch.phase) {
      case TouchPhase::Down:
        touchEvent(PointerPhase::Down);
        break;
      case TouchPhase::Moved:
        touchEvent(PointerPhase::Move);
        break;
      case TouchPhase::Up:
        touchEvent(PointerPhase::Up);
        break;
      case TouchPhase::Cancelled:
        touchEvent(PointerPhase::Cancel);
        break;
      case TouchPhase::Held:
        break;
    }
  }
  const auto& simulated = lastSimulatedFrame_.pointerEvents;
  pointerEvents_.insert(pointerEvents_.end(), simulated.begin(), simulated.end());
}

void InputManager::ApplyCursor() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    return;  // headless: the state is only kept
  }
  SDL_Window* window = SDL_GetKeyboardFocus();
  if (!window) {
    window = SDL_GetMouseFocus();
  }
  // The window is tested first, so a cursor change is not taken while no window has focus and
  // waits for a later poll.
  if (!window || !cursor_.TakeChanged()) {
    return;
  }
  SDL_SetRelativeMouseMode(cursor_.cursorMode() == CursorMode::Captured ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowGrab(window, cursor_.cursorMode() == CursorMode::KeptInWindow ? SDL_TRUE : SDL_FALSE);
  SDL_ShowCursor(cursor_.visible() ? SDL_ENABLE : SDL_DISABLE);
}

const ButtonState* InputManager::FindButton(std::string_view name) const {
  const auto found = buttons_.find(name);
  if (found == buttons_.end()) {
    ReportUnknown("button", name);
    return nullptr;
  }
  return &found->second;
}

const ButtonState& InputManager::KeyState(Key key) const {
  // Static, because the function returns a reference that must outlive the call.
  static constexpr ButtonState kNeverPressed;
  return KeyIndex(key) < kKeyCount ? keys_[KeyIndex(key)] : kNeverPressed;
}

float InputManager::GetAxis(std::string_view name) const {
  const auto found = axes_.find(name);
  if (found == axes_.end()) {
    ReportUnknown("axis", name);
    return 0;
  }
  return found->second.value;
}

float InputManager::LookAxis(std::string_view name) const {
  const auto found = lookAxes_.find(name);
  // Names not yet filled by a poll go to GetAxis, which also reports the unknown ones.
  if (found == lookAxes_.end()) {
    return GetAxis(name);
  }
  return found->second;
}

float InputManager::GetAxisRaw(std::string_view name) const {
  const auto found = axes_.find(name);
  if (found == axes_.end()) {
    ReportUnknown("axis", name);
    return 0;
  }
  return found->second.raw;
}

bool InputManager::GetButton(std::string_view name) const {
  const ButtonState* state = FindButton(name);
  return state && state->held;
}

bool InputManager::GetButtonDown(std::string_view name) const {
  const ButtonState* state = FindButton(name);
  return state && state->down;
}

bool InputManager::GetButtonUp(std::string_view name) const {
  const ButtonState* state = FindButton(name);
  return state && state->up;
}

// The range test must come first, since an index such as 7 would otherwise be turned into some
// unrelated key value.
bool InputManager::GetMouseButton(int button) const {
  return ValidMouseButton(button) && GetKey(MouseKey(button));
}

bool InputManager::GetMouseButtonDown(int button) const {
  return ValidMouseButton(button) && GetKeyDown(MouseKey(button));
}

bool InputManager::GetMouseButtonUp(int button) const {
  return ValidMouseButton(button) && GetKeyUp(MouseKey(button));
}

Touch InputManager::GetTouch(int index) const {
  const auto& list = touches_.touches();
  if (index < 0 || index >= static_cast<int>(list.size())) {
    Log::Error("GetTouch(" + std::to_string(index) + ") is out of range: " + std::to_string(list.size()) +
               " touches this frame");
    return {};
  }
  return list[static_cast<std::size_t>(index)];
}

int InputManager::AddPointerListener(PointerListener listener) {
  // Ids count up from 1 and are not reused, so removing with an old id cannot drop a newer
  // listener.
  pointerListeners_.emplace_back(++lastListenerId_, std::move(listener));
  return lastListenerId_;
}

void InputManager::RemovePointerListener(int id) {
  std::erase_if(pointerListeners_, [id](const auto& entry) { return entry.first == id; });
}

void InputManager::ReportUnknown(std::string_view kind, std::string_view name) const {
  // The insert succeeds only the first time, which limits the log to one error per name. The kind
  // is part of the entry, so an axis and a button of the same name are reported separately.
  if (reportedUnknown_.emplace(std::string(kind) + ":" + std::string(name)).second) {
    Log::Error("Input " + std::string(kind) + " \"" + std::string(name) + "\" is not set up in " +
               kInputBindingsPath);
  }
}

}  // namespace engine
