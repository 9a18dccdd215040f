#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {
struct InputBindings;
}

namespace varnhold_app {

// What an input script's lines can do (see InputScript).
namespace script {
struct HoldAxis {
  std::string axis;
  float value = 0;
};
struct HoldButton {
  std::string button;
};
struct HoldKey {
  engine::Key key = engine::Key::None;
};
struct MoveMouse {
  engine::Vector2 delta{0};
};
struct PlaceFinger {
  int finger = 0;
  engine::Vector2 position{0};
};
struct DragFinger {
  int finger = 0;
  engine::Vector2 delta{0};
};
struct LiftFinger {
  int finger = 0;
};
struct TapElement {
  std::string path;  // hierarchy path of the UI element
};
}  // namespace script

struct InputScriptParse;

// A timed list of things a person does with the controls, written by hand in a small text
// format (docs/replay.md), parsed up front so that a mistake stops the run before it starts.
//
// One command per line; `#` starts a comment; names with spaces go in double quotes. Times are
// seconds on the script's clock, which starts with the first frame of the scene and runs on
// unscaled time (a paused game does not stop the fingers):
//   wait 1.5                      move the script's clock on
//   at 10                         set it (never back)
//   hold Vertical 1 for 2         force a named axis to a value
//   hold Jump for 0.5             hold a named button
//   press Jump                    a button down for one frame, up the next
//   hold key "left shift" for 1   press key escape
//   mouse 120 0 [over 0.5]        move the mouse by a delta (pixels, y up), spread over a time
//   touch 0 640 200               put finger 0 on the screen (pixels from the bottom-left)
//   drag 0 -80 0 [over 0.25]      move a finger by a delta
//   lift 0                        take it off
//   tap Canvas/Pause              press and release the pointer on a UI element's centre
class InputScript {
 public:
  // Longer files and lines are refused: no script written by hand comes near them.
  static constexpr std::uint64_t kMaxFileBytes = 4ull * 1024 * 1024;
  static constexpr std::size_t kMaxLineBytes = 4096;
  // Seconds: no time of a script, and no end of one, goes past a day, so that a slip of the
  // keyboard (`wait 1e308`) cannot keep a run going for ever.
  static constexpr double kMaxSeconds = 86400;

  using HoldAxis = script::HoldAxis;
  using HoldButton = script::HoldButton;
  using HoldKey = script::HoldKey;
  using MoveMouse = script::MoveMouse;
  using PlaceFinger = script::PlaceFinger;
  using DragFinger = script::DragFinger;
  using LiftFinger = script::LiftFinger;
  using TapElement = script::TapElement;
  using Action =
      std::variant<HoldAxis, HoldButton, HoldKey, MoveMouse, PlaceFinger, DragFinger, LiftFinger, TapElement>;

  struct Step {
    int line = 0;         // 1-based line of the script file
    double start = 0;     // seconds on the script's clock
    double duration = 0;  // seconds, >= 0; 0 lasts one frame (held things) or happens at once
    Action action;
  };

  [[nodiscard]] static InputScriptParse Parse(std::string_view text, const std::string& fileName);
  [[nodiscard]] static InputScriptParse Load(const std::filesystem::path& file);

  // Axis and button names that the bindings do not know, as "FILE:LINE: what" lines; a typo in
  // a name would otherwise drive nothing without a word.
  [[nodiscard]] std::vector<std::string> UnknownNames(const engine::InputBindings& bindings) const;

  [[nodiscard]] const std::vector<Step>& steps() const { return steps_; }
  [[nodiscard]] const std::string& fileName() const { return fileName_; }
  // Where the script's clock stands after its last line: trailing waits count.
  [[nodiscard]] double length() const { return length_; }

 private:
  InputScript() = default;

  std::string fileName_;
  std::vector<Step> steps_;
  double length_ = 0;
};

// Every fault found, one "FILE:LINE: what" line each; no script when there is any.
struct InputScriptParse {
  std::optional<InputScript> script;
  std::vector<std::string> errors;
};

}  // namespace varnhold_app
