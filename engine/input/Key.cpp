/*
 * Translates between key codes and the names bindings use, through one table indexed by the key's
 * enumeration value. KeyName reads the table directly, while KeyFromName lowercases its input and
 * searches the table from the front, so a name from KeyName leads back to the same key, "none"
 * excepted.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

constexpr std::array<std::string_view, kKeyCount> kNames{
    "none",     "a",         "b",       "c",       "d",          "e",           "f",         "g",
    "h",        "i",         "j",       "k",       "l",          "m",           "n",         "o",
    "p",        "q",         "r",       "s",       "t",          "u",           "v",         "w",
    "x",        "y",         "z",       "0",       "1",          "2",           "3",         "4",
    "5",        "6",         "7",       "8",       "9",          "space",       "return",    "escape",
    "tab",      "backspace", "delete",  "insert",  "home",       "end",         "page up",   "page down",
    "up",       "down",      "left",    "right",   "left shift", "right shift", "left ctrl", "right ctrl",
    "left alt", "right alt", "f1",      "f2",      "f3",         "f4",          "f5",        "f6",
    "f7",       "f8",        "f9",      "f10",     "f11",        "f12",         "-",         "=",
    "[",        "]",         "\\",      ";",       "'",          "`",           ",",         ".",
    "/",        "mouse 0",   "mouse 1", "mouse 2", "mouse 3",    "mouse 4",
};
// A missing name would leave an empty view at the back and fail here. Two swapped names would
// still pass, so a new name must go at its key's own position.
static_assert(kNames.back() == "mouse 4", "one name per key code, in the enumeration's order");

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    // std::tolower is undefined for negative values, which a plain char above 127 can be, hence
    // the unsigned char.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

}  // namespace

std::string_view KeyName(Key key) {
  const std::size_t index = KeyIndex(key);
  // Key::Count and other values outside the table read "none".
  return index < kNames.size() ? kNames[index] : kNames[0];
}

std::optional<Key> KeyFromName(std::string_view name) {
  const std::string lower = Lowercase(name);
  // Starting at 1 makes "none" an unknown name instead of Key::None. "Space" becomes "space" and
  // matches at index 37.
  for (std::size_t i = 1; i < kNames.size(); ++i) {
    if (kNames[i] == lower) {
      return static_cast<Key>(i);
    }
  }
  return std::nullopt;
}

}  // namespace engine
