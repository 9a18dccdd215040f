/*
 * Reads input bindings from JSON and refuses whatever it does not recognise. One Reader is handed
 * by reference through the functions below; it checks types and ranges and keeps the path to the
 * current value, so the ContentError it throws names the file and the place. ReadInputBindings
 * lets that error out, while LoadInputBindings logs it and returns the defaults. A fault anywhere
 * therefore replaces the whole file's bindings, never just one entry.
 */
#include "engine/input/InputBindingsFile.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Walks a document keeping the JSON pointer of the value at hand, so every fault names its place.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  // Throws with the path as it stands now, before unwinding pops it. Being noreturn, it lets
  // callers go on as if the check had passed, without a dummy return value.
  [[noreturn]] void Fail(const std::string& expected) const {
    throw ContentError(file_, Pointer(), expected);
  }

  // Runs the call with the key added to the path and hands back its result. Nested calls build the
  // pointer: "axes", then 2, then "dead" gives "/axes/2/dead".
  template <class Call>
  auto At(std::string_view key, Call&& call) {
    path_.emplace_back(key);
    // Popping in a destructor keeps the path balanced when the call returns a value and also when
    // it throws. It runs after the call has finished, so a Fail inside still sees the key.
    struct Pop {
      std::vector<std::string>& path;
      ~Pop() { path.pop_back(); }
    } pop{path_};
    return call();
  }
  template <class Call>
  auto At(std::size_t index, Call&& call) {
    return At(std::to_string(index), std::forward<Call>(call));
  }

  void RequireObject(const Json& value, std::string_view what) const {
    if (!value.is_object()) {
      Fail("expected " + std::string(what) + " (an object), found " + Describe(value));
    }
  }

  // Catches misspelled keys, which would otherwise be ignored without a word. The error points at
  // the unknown key itself and lists the allowed ones.
  void OnlyKeys(const Json& object, std::initializer_list<std::string_view> allowed, std::string_view what) {
    for (const auto& [key, value] : object.items()) {
      bool known = false;
      std::string names;
      for (std::string_view name : allowed) {
        known = known || key == name;
        names += (names.empty() ? "" : ", ") + std::string(name);
      }
      if (!known) {
        At(key,
           [&] { Fail("unknown key '" + key + "' of " + std::string(what) + "; its keys are " + names); });
      }
    }
  }

  std::string String(const Json& value) const {
    if (!value.is_string()) {
      Fail("expected a string, found " + Describe(value));
    }
    return value.get<std::string>();
  }

  bool Bool(const Json& value) const {
    if (!value.is_boolean()) {
      Fail("expected true or false, found " + Describe(value));
    }
    return value.get<bool>();
  }

  // The low end is included, the high end only when highIncluded is set. A dead zone, read with 0,
  // 1 and false, accepts 0 and 0.19; a 1 fails with "expected a dead zone from 0 up to (not
  // including) 1, found 1".
  float Number(const Json& value, float low, float high, bool highIncluded, std::string_view meaning) const {
    if (!value.is_number()) {
      Fail("expected a number (" + std::string(meaning) + "), found " + Describe(value));
    }
    const double number = value.get<double>();
    // An open-ended range still ends where a float does: 1e39 would become infinity.
    const bool inRange = std::abs(number) <= std::numeric_limits<float>::max() && number >= low &&
                         (highIncluded ? number <= high : number < high);
    if (!inRange) {
      // An infinite top is left out of the message, so a sensitivity of -1 reads "expected a
      // sensitivity from 0, found -1".
      const std::string top =
          std::isinf(high) ? "" : (highIncluded ? " to " : " up to (not including) ") + Trim(high);
      Fail("expected " + std::string(meaning) + " from " + Trim(low) + top + ", found " + Describe(value));
    }
    return static_cast<float>(number);
  }

  // Turns a list of names into values, keeping order and duplicates; an empty list is accepted. T
  // has to be named by the caller, since it cannot be deduced from a plain function passed as the
  // lookup. An unknown name fails at its own index, such as "/axes/0/positive/1".
  template <class T>
  std::vector<T> List(const Json& value, const std::function<std::optional<T>(std::string_view)>& lookup,
                      std::string_view what) {
    if (!value.is_array()) {
      Fail("expected a list of " + std::string(what) + " names, found " + Describe(value));
    }
    std::vector<T> items;
    for (std::size_t i = 0; i < value.size(); ++i) {
      At(i, [&] {
        const std::string name = String(value[i]);
        const std::optional<T> item = lookup(name);
        if (!item) {
          Fail("expected a " + std::string(what) + " name, found unknown \"" + name + "\"");
        }
        items.push_back(*item);
      });
    }
    return items;
  }

  // Lists and objects are summed up because dump would print their whole contents into the
  // message. Only numbers and booleans are left for dump at the end.
  static std::string Describe(const Json& value) {
    if (value.is_null()) {
      return "null";
    }
    if (value.is_string()) {
      return "a string \"" + value.get<std::string>() + "\"";
    }
    if (value.is_array()) {
      return "a list of " + std::to_string(value.size());
    }
    if (value.is_object()) {
      return "an object";
    }
    return value.dump();
  }

 private:
  // A stream prints 1 as "1", where std::to_string would give "1.000000".
  static std::string Trim(float number) {
    std::ostringstream text;
    text << number;
    return text.str();
  }

  // At the top level the path is empty and so is the pointer, which in JSON Pointer means the
  // whole document.
  std::string Pointer() const {
    std::string pointer;
    for (const std::string& step : path_) {
      pointer += "/" + step;
    }
    return pointer;
  }

  std::string file_;
  std::vector<std::string> path_;
};

std::vector<Key> Keys(Reader& reader, const Json& value) {
  return reader.List<Key>(value, KeyFromName, "key");
}

std::vector<GamepadButton> GamepadButtons(Reader& reader, const Json& value) {
  return reader.List<GamepadButton>(value, GamepadButtonFromName, "gamepad button");
}

// A missing source fails at the axis entry, a wrong one at its "source" key. The words must match
// exactly, so "Keys" is refused.
AxisSource ReadSource(Reader& reader, const Json& entry) {
  if (!entry.contains("source")) {
    reader.Fail("an axis needs \"source\": \"keys\", \"mouse\" or \"gamepad\"");
  }
  return reader.At("source", [&] {
    const std::string source = reader.String(entry.at("source"));
    if (source == "keys") {
      return AxisSource::Keys;
    }
    if (source == "mouse") {
      return AxisSource::Mouse;
    }
    if (source != "gamepad") {
      reader.Fail("expected \"keys\", \"mouse\" or \"gamepad\", found \"" + source + "\"");
    }
    return AxisSource::Gamepad;
  });
}

std::string ReadName(Reader& reader, const Json& entry, std::string_view what) {
  if (!entry.contains("name")) {
    reader.Fail(std::string(what) + " needs a \"name\"");
  }
  const std::string name = reader.At("name", [&] { return reader.String(entry.at("name")); });
  if (name.empty()) {
    // The path was popped when the name had been read, so "name" is entered again to make the
    // error point at it.
    reader.At("name", [&] { reader.Fail("expected a name that is not empty"); });
  }
  return name;
}

// Overwrites only the tuning the entry mentions; the rest keeps the values from Make. Other keys
// are skipped without complaint, so the source's own reader must have run OnlyKeys first. That is
// also what keeps "gravity" and "snap" away from mouse and gamepad axes.
void ReadTuning(Reader& reader, const Json& entry, AxisBinding& axis) {
  for (const auto& [key, value] : entry.items()) {
    reader.At(key, [&] {
      if (key == "sensitivity") {
        axis.sensitivity = reader.Number(value, 0, INFINITY, false, "a sensitivity");
      } else if (key == "gravity") {
        axis.gravity = reader.Number(value, 0, INFINITY, false, "a gravity in units per second");
      } else if (key == "dead") {
        axis.dead = reader.Number(value, 0, 1, false, "a dead zone");
      } else if (key == "snap") {
        axis.snap = reader.Bool(value);
      } else if (key == "invert") {
        axis.invert = reader.Bool(value);
      }
    });
  }
}

void ReadKeysAxis(Reader& reader, const Json& entry, AxisBinding& axis) {
  reader.OnlyKeys(entry,
                  {"name", "source", "positive", "negative", "gamepadPositive", "gamepadNegative",
                   "sensitivity", "gravity", "dead", "snap", "invert"},
                  "a keys axis");
  // An absent list stays empty, so an axis may name one direction only, or none.
  const auto keys = [&](const char* key, std::vector<Key>& out) {
    if (entry.contains(key)) {
      out = reader.At(key, [&] { return Keys(reader, entry.at(key)); });
    }
  };
  const auto buttons = [&](const char* key, std::vector<GamepadButton>& out) {
    if (entry.contains(key)) {
      out = reader.At(key, [&] { return GamepadButtons(reader, entry.at(key)); });
    }
  };
  keys("positive", axis.positive);
  keys("negative", axis.negative);
  buttons("gamepadPositive", axis.gamepadPositive);
  buttons("gamepadNegative", axis.gamepadNegative);
}

void ReadMouseAxis(Reader& reader, const Json& entry, AxisBinding& axis) {
  reader.OnlyKeys(entry, {"name", "source", "axis", "sensitivity", "dead", "invert"}, "a mouse axis");
  if (!entry.contains("axis")) {
    reader.Fail("a mouse axis needs \"axis\": \"x\", \"y\" or \"wheel\"");
  }
  axis.mouseAxis = reader.At("axis", [&] {
    const std::string name = reader.String(entry.at("axis"));
    if (name == "x") {
      return MouseAxis::X;
    }
    if (name == "y") {
      return MouseAxis::Y;
    }
    // Testing for the last word by its opposite leaves a plain return at the end, reached only for
    // "wheel".
    if (name != "wheel") {
      reader.Fail("expected \"x\", \"y\" or \"wheel\", found \"" + name + "\"");
    }
    return MouseAxis::Wheel;
  });
}

void ReadGamepadAxis(Reader& reader, const Json& entry, AxisBinding& axis) {
  reader.OnlyKeys(entry, {"name", "source", "axis", "sensitivity", "dead", "invert"}, "a gamepad axis");
  if (!entry.contains("axis")) {
    reader.Fail(
        "a gamepad axis needs \"axis\", one of \"left x\", \"left y\", \"right x\", \"right y\", "
        "\"left trigger\", \"right trigger\"");
  }
  axis.gamepadAxis = reader.At("axis", [&] {
    const std::string name = reader.String(entry.at("axis"));
    // This lookup ignores case, so "Left X" is accepted here although the mouse axis names must be
    // lower case.
    const std::optional<GamepadAxis> found = GamepadAxisFromName(name);
    if (!found) {
      reader.Fail("expected a gamepad axis name, found unknown \"" + name + "\"");
    }
    return *found;
  });
}

// The order matters: the source picks the starting tuning, its reader rejects foreign keys, and
// ReadTuning then applies the entry's own numbers. A mouse axis with "sensitivity" 0.2 ends with
// 0.2, gravity 0 and dead 0. A keys axis that leaves out "snap" does not snap, unlike the built-in
// ones.
AxisBinding ReadAxis(Reader& reader, const Json& entry) {
  reader.RequireObject(entry, "an axis");
  const std::string name = ReadName(reader, entry, "an axis");
  AxisBinding axis = AxisBinding::Make(name, ReadSource(reader, entry));
  switch (axis.source) {
    case AxisSource::Keys:
      ReadKeysAxis(reader, entry, axis);
      break;
    case AxisSource::Mouse:
      ReadMouseAxis(reader, entry, axis);
      break;
    case AxisSource::Gamepad:
      ReadGamepadAxis(reader, entry, axis);
      break;
  }
  ReadTuning(reader, entry, axis);
  return axis;
}

// Only the name is required; a button without "keys" and "gamepad" is accepted with both lists
// empty.
ButtonBinding ReadButton(Reader& reader, const Json& entry) {
  reader.RequireObject(entry, "a button");
  reader.OnlyKeys(entry, {"name", "keys", "gamepad"}, "a button");
  ButtonBinding button;
  button.name = ReadName(reader, entry, "a button");
  if (entry.contains("keys")) {
    button.keys = reader.At("keys", [&] { return Keys(reader, entry.at("keys")); });
  }
  if (entry.contains("gamepad")) {
    button.gamepad = reader.At("gamepad", [&] { return GamepadButtons(reader, entry.at("gamepad")); });
  }
  return button;
}

// Reads one list of the document through the given function, from which T is deduced. A missing
// key gives an empty list, not the defaults. Each entry is read under its index, so faults in it
// start with a path like "/buttons/3".
template <class T>
std::vector<T> ReadEntries(Reader& reader, const Json& document, const char* key,
                           T (*read)(Reader&, const Json&)) {
  std::vector<T> entries;
  if (!document.contains(key)) {
    return entries;
  }
  reader.At(key, [&] {
    const Json& list = document.at(key);
    if (!list.is_array()) {
      reader.Fail("expected a list, found " + Reader::Describe(list));
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      entries.push_back(reader.At(i, [&] { return read(reader, list[i]); }));
    }
  });
  return entries;
}

}  // namespace

InputBindings ReadInputBindings(const nlohmann::json& document, const std::string& file) {
  Reader reader(file);
  reader.RequireObject(document, "input bindings");
  reader.OnlyKeys(document, {"mouseAsTouch", "axes", "buttons"}, "the input bindings");
  // Starts from empty bindings, not from Defaults: a document holding only "axes" yields no
  // buttons at all.
  InputBindings bindings;
  if (document.contains("mouseAsTouch")) {
    bindings.mouseAsTouch =
        reader.At("mouseAsTouch", [&] { return reader.Bool(document.at("mouseAsTouch")); });
  }
  bindings.axes = ReadEntries(reader, document, "axes", &ReadAxis);
  bindings.buttons = ReadEntries(reader, document, "buttons", &ReadButton);
  return bindings;
}

// The path is what gets opened; the name is what error messages show.
InputBindings LoadInputBindings(const std::filesystem::path& file, const std::string& name) {
  std::error_code error;
  // The error_code overload does not throw, and a path whose state cannot be determined counts as
  // absent. Both cases return the defaults without a log entry.
  if (!std::filesystem::exists(file, error)) {
    return InputBindings::Defaults();
  }
  // Only ContentError leads to the defaults; an exception of another type passes on to the caller.
  try {
    return ReadInputBindings(ReadJsonFile(file, name), name);
  } catch (const ContentError& contentError) {
    Log::Error(std::string(contentError.what()) + "; using the default input bindings");
    return InputBindings::Defaults();
  }
}

}  // namespace engine
