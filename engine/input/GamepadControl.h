#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// The buttons of a standard gamepad (the layout SDL's game controller database maps every pad
// onto). The triggers also count as buttons, held while pulled past half way.
enum class GamepadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  StartButton,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftTrigger,
  RightTrigger,
  Count
};

// Sticks read -1..1 with up and right positive; triggers read 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);
inline constexpr std::size_t kGamepadAxisCount = static_cast<std::size_t>(GamepadAxis::Count);
inline constexpr float kTriggerButtonThreshold = 0.5f;  // trigger travel, 0..1, at which it counts as held

// Binding names: "a", "left shoulder", "dpad up", "right trigger"...; axes "left x", "right y"...
[[nodiscard]] std::string_view GamepadButtonName(GamepadButton button);
[[nodiscard]] std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
[[nodiscard]] std::string_view GamepadAxisName(GamepadAxis axis);
[[nodiscard]] std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);

[[nodiscard]] constexpr std::size_t ButtonIndex(GamepadButton button) {
  return static_cast<std::size_t>(button);
}
[[nodiscard]] constexpr std::size_t AxisIndex(GamepadAxis axis) {
  return static_cast<std::size_t>(axis);
}

}  // namespace engine
