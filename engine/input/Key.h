#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// A key of the keyboard, named by its place on a US layout (so WASD stays under the left hand on
// any layout), or a mouse button. Bindings and game code name them; the device layer maps SDL
// scancodes and mouse buttons onto them.
enum class Key {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Tab,
  Backspace,
  Delete,
  Insert,
  Home,
  End,
  PageUp,
  PageDown,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Minus,
  Equals,
  LeftBracket,
  RightBracket,
  Backslash,
  Semicolon,
  Quote,
  BackQuote,
  Comma,
  Period,
  Slash,
  Mouse0,
  Mouse1,
  Mouse2,
  Mouse3,
  Mouse4,  // left, right, middle, back, forward
  Count
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// The name bindings use: "a", "1", "space", "left shift", "up", "f5", "mouse 0"...
[[nodiscard]] std::string_view KeyName(Key key);
// The key a binding names (case-insensitive), if any.
[[nodiscard]] std::optional<Key> KeyFromName(std::string_view name);

[[nodiscard]] constexpr std::size_t KeyIndex(Key key) {
  return static_cast<std::size_t>(key);
}

}  // namespace engine
