/*
 * Converts an engine input frame to a JSON object and back. Writing adds a member only when the
 * frame has something to put in it; reading starts from a default frame and hands each member of
 * the object to ReadMember, which chooses by key. The small helpers check the JSON type first and
 * either return the value or throw through Fail, so a caller gets a frame only when each member
 * was accepted. Member names are spelled out separately in the two directions and have to be kept
 * the same in both.
 */
#include "app/InputFrameJson.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace varnhold_app {
namespace {

using Json = nlohmann::json;

// Used in both directions: PhaseName looks up the name, ReadPointerEvents the value. The error
// text in ReadPointerEvents lists the same names by hand.
constexpr std::array<std::pair<engine::PointerPhase, const char*>, 4> kPhaseNames{{
    {engine::PointerPhase::Down, "down"},
    {engine::PointerPhase::Move, "move"},
    {engine::PointerPhase::Up, "up"},
    {engine::PointerPhase::Cancel, "cancel"},
}};

const char* PhaseName(engine::PointerPhase phase) {
  for (const auto& [value, name] : kPhaseNames) {
    if (value == phase) {
      return name;
    }
  }
  // Reached only for a phase value that has no row in the table.
  return "move";
}

Json Vector(const engine::Vector2& v) {
  return Json::array({v.x, v.y});
}

// Being [[noreturn]], it lets the helpers end a failed check without a return value. `where` is
// the member's path, as in "fingers/id": expected a whole number.
[[noreturn]] void Fail(const std::string& where, const std::string& expected) {
  throw InputFrameError("\"" + where + "\": expected " + expected);
}

// Whole and fractional numbers both pass. The type test has to come first: on a string,
// get<double>() would throw the JSON library's own exception instead of an InputFrameError.
float Number(const Json& value, const std::string& where) {
  if (!value.is_number() || !std::isfinite(value.get<double>())) {
    Fail(where, "a number");
  }
  return value.get<float>();
}

// The size is checked before indexing because operator[] on a const JSON array does no bounds
// check.
engine::Vector2 ReadVector(const Json& value, const std::string& where) {
  if (!value.is_array() || value.size() != 2) {
    Fail(where, "[x, y]");
  }
  return {Number(value[0], where), Number(value[1], where)};
}

// Returns a reference into `value`, not a copy, so the JSON passed in must outlive the result.
const std::string& String(const Json& value, const std::string& where) {
  if (!value.is_string()) {
    Fail(where, "a name");
  }
  return value.get_ref<const std::string&>();
}

// Hands its argument back so that the check can stand directly in the range of a for loop.
const Json& Array(const Json& value, const std::string& where) {
  if (!value.is_array()) {
    Fail(where, "a list");
  }
  return value;
}

const Json& Object(const Json& value, const std::string& where) {
  if (!value.is_object()) {
    Fail(where, "an object");
  }
  return value;
}

// Enum appears only in the return type, so callers name it, while Lookup is deduced. An unknown
// name gives, for example, "keys": expected a key name, not "spcae".
template <class Enum, class Lookup>
Enum Named(const Json& value, const std::string& where, Lookup lookup, const char* kind) {
  const std::string& name = String(value, where);
  const std::optional<Enum> found = lookup(name);
  if (!found) {
    Fail(where, std::string("a ") + kind + " name, not \"" + name + "\"");
  }
  return *found;
}

// Events are appended in the order of the list. A missing member is read as JSON null, which then
// fails the type check, so it is reported just like a member of the wrong type.
void ReadPointerEvents(const Json& list, engine::InputFrame& frame) {
  for (const Json& entry : Array(list, "pointerEvents")) {
    Object(entry, "pointerEvents");
    engine::PointerChange event;
    const Json pointer = entry.value("pointer", Json());
    if (!pointer.is_number_integer()) {
      Fail("pointerEvents/pointer", "a whole number");
    }
    event.pointerId = pointer.get<int>();
    event.position = ReadVector(entry.value("position", Json()), "pointerEvents/position");
    // Kept in a local because `phase` below is a reference into it; a temporary would be gone
    // before the comparison.
    const Json phaseJson = entry.value("phase", Json());
    const std::string& phase = String(phaseJson, "pointerEvents/phase");
    bool known = false;
    for (const auto& [value, name] : kPhaseNames) {
      if (phase == name) {
        event.phase = value;
        known = true;
      }
    }
    if (!known) {
      Fail("pointerEvents/phase", "down, move, up or cancel, not \"" + phase + "\"");
    }
    frame.pointerEvents.push_back(event);
  }
}

// A missing id or position becomes null here too and is refused by the type checks.
void ReadFingers(const Json& list, engine::InputFrame& frame) {
  for (const Json& entry : Array(list, "fingers")) {
    Object(entry, "fingers");
    const Json id = entry.value("id", Json());
    if (!id.is_number_integer()) {
      Fail("fingers/id", "a whole number");
    }
    frame.fingers.push_back({id.get<int>(), ReadVector(entry.value("position", Json()), "fingers/position")});
  }
}

// A key that matches no branch is an error, so a misspelt member stops the read instead of being
// dropped.
void ReadMember(const std::string& key, const Json& value, engine::InputFrame& frame) {
  if (key == "keys") {
    for (const Json& name : Array(value, key)) {
      frame.keys.insert(Named<engine::Key>(name, key, engine::KeyFromName, "key"));
    }
  } else if (key == "buttons") {
    for (const Json& name : Array(value, key)) {
      // Only the type is checked: button names, like the axis names below, are free text, unlike
      // keys and gamepad buttons, which must be known to the engine.
      frame.buttons.insert(String(name, key));
    }
  } else if (key == "axes") {
    for (const auto& [axis, amount] : Object(value, key).items()) {
      frame.axes[axis] = Number(amount, key + "/" + axis);
    }
  } else if (key == "gamepadButtons") {
    for (const Json& name : Array(value, key)) {
      frame.gamepadButtons.insert(
          Named<engine::GamepadButton>(name, key, engine::GamepadButtonFromName, "gamepad button"));
    }
  } else if (key == "gamepadAxes") {
    for (const auto& [axis, amount] : Object(value, key).items()) {
      // Looked up here rather than through Named because the name is an object key, not a JSON
      // value.
      const auto found = engine::GamepadAxisFromName(axis);
      if (!found) {
        Fail(key, "gamepad axis names, not \"" + axis + "\"");
      }
      frame.gamepadAxes[*found] = Number(amount, key + "/" + axis);
    }
  } else if (key == "pointerPosition") {
    frame.pointerPosition = ReadVector(value, key);
  } else if (key == "mouseDelta") {
    frame.mouseDelta = ReadVector(value, key);
  } else if (key == "scroll") {
    frame.scrollDelta = Number(value, key);
  } else if (key == "fingers") {
    ReadFingers(value, frame);
  } else if (key == "pointerEvents") {
    ReadPointerEvents(value, frame);
  } else {
    Fail(key,
         "no such member (keys, buttons, axes, gamepadButtons, gamepadAxes, pointerPosition, mouseDelta, "
         "scroll, fingers, pointerEvents)");
  }
}

}  // namespace

Json InputFrameToJson(const engine::InputFrame& frame) {
  Json json = Json::object();
  if (!frame.keys.empty()) {
    Json& keys = json["keys"] = Json::array();
    for (engine::Key key : frame.keys) {
      keys.push_back(engine::KeyName(key));
    }
  }
  if (!frame.buttons.empty()) {
    json["buttons"] = frame.buttons;
  }
  if (!frame.axes.empty()) {
    json["axes"] = frame.axes;
  }
  if (!frame.gamepadButtons.empty()) {
    Json& buttons = json["gamepadButtons"] = Json::array();
    for (engine::GamepadButton button : frame.gamepadButtons) {
      buttons.push_back(engine::GamepadButtonName(button));
    }
  }
  if (!frame.gamepadAxes.empty()) {
    Json& axes = json["gamepadAxes"] = Json::object();
    for (const auto& [axis, value] : frame.gamepadAxes) {
      axes[std::string(engine::GamepadAxisName(axis))] = value;
    }
  }
  // Tests whether there is a position, not whether it is zero, so a pointer at [0, 0] is still
  // written.
  if (frame.pointerPosition) {
    json["pointerPosition"] = Vector(*frame.pointerPosition);
  }
  if (frame.mouseDelta != engine::Vector2(0)) {
    json["mouseDelta"] = Vector(frame.mouseDelta);
  }
  if (frame.scrollDelta != 0) {
    json["scroll"] = frame.scrollDelta;
  }
  if (!frame.fingers.empty()) {
    Json& fingers = json["fingers"] = Json::array();
    for (const engine::SimulatedFinger& finger : frame.fingers) {
      // The JSON library turns a braced list whose entries are all pairs starting with a string
      // into an object, so this adds {"id": ..., "position": ...}, not nested arrays.
      fingers.push_back({{"id", finger.id}, {"position", Vector(finger.position)}});
    }
  }
  if (!frame.pointerEvents.empty()) {
    Json& events = json["pointerEvents"] = Json::array();
    for (const engine::PointerChange& event : frame.pointerEvents) {
      events.push_back({{"pointer", event.pointerId},
                        {"position", Vector(event.position)},
                        {"phase", PhaseName(event.phase)}});
    }
  }
  return json;
}

// The object check comes first because items() would also walk an array, with its indices as keys.
engine::InputFrame InputFrameFromJson(const Json& json) {
  if (!json.is_object()) {
    throw InputFrameError("expected an input frame object");
  }
  engine::InputFrame frame;
  for (const auto& [key, value] : json.items()) {
    ReadMember(key, value, frame);
  }
  return frame;
}

}  // namespace varnhold_app
