/*
 * Translates gamepad buttons and axes to their binding names and back. Two constant tables hold
 * the names, each at the index of its enumerator, so finding a name is a bounds-checked array
 * read. The way back is a linear search whose index is cast to the enumeration. Both directions
 * read the same tables, so changing an entry changes what is printed and what is accepted
 * together.
 */
#include "engine/input/GamepadControl.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames{"a",
                                                                         "b",
                                                                         "x",
                                                                         "y",
                                                                         "back",
                                                                         "guide",
                                                                         "start",
                                                                         "left stick",
                                                                         "right stick",
                                                                         "left shoulder",
                                                                         "right shoulder",
                                                                         "dpad up",
                                                                         "dpad down",
                                                                         "dpad left",
                                                                         "dpad right",
                                                                         "left trigger",
                                                                         "right trigger"};

// A missing name would leave the last entry empty and stop the build here. Only that entry is
// compared, so names in the middle have to be kept in order by hand.
static_assert(kButtonNames.back() == "right trigger", "one name per button, in the enumeration's order");

constexpr std::array<std::string_view, kGamepadAxisCount> kAxisNames{
    "left x", "left y", "right x", "right y", "left trigger", "right trigger"};

static_assert(kAxisNames.back() == "right trigger", "one name per axis, in the enumeration's order");

// Only the name asked for is lowered, so the table entries themselves must be lower case: "DPad
// Up" becomes "dpad up" and gives 11. Spaces count, and an unknown or empty name gives nullopt.
template <std::size_t N>
std::optional<std::size_t> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    // tolower is undefined for negative values, which a plain char may hold for non-ASCII text,
    // hence the cast to unsigned char.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == lower) {
      return i;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string_view GamepadButtonName(GamepadButton button) {
  const std::size_t index = ButtonIndex(button);
  // Count, or a number cast from outside the enumeration, reads "?", which no table entry matches
  // on the way back.
  return index < kButtonNames.size() ? kButtonNames[index] : "?";
}

// "left trigger" is in both tables, so the function called decides the meaning: button 15 here,
// axis 4 in GamepadAxisFromName.
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
  const auto index = IndexOf(kButtonNames, name);
  return index ? std::optional(static_cast<GamepadButton>(*index)) : std::nullopt;
}

std::string_view GamepadAxisName(GamepadAxis axis) {
  const std::size_t index = AxisIndex(axis);
  return index < kAxisNames.size() ? kAxisNames[index] : "?";
}

std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) {
  const auto index = IndexOf(kAxisNames, name);
  return index ? std::optional(static_cast<GamepadAxis>(*index)) : std::nullopt;
}

}  // namespace engine
