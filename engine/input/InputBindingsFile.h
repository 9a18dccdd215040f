#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/input/InputBindings.h"

namespace engine {

// The content path of the bindings a player may edit.
inline constexpr const char* kInputBindingsPath = "settings/input.json";

// Reads a bindings document:
//   {"mouseAsTouch": false,
//    "axes": [{"name": "Horizontal", "source": "keys", "positive": ["d"], "negative": ["a"],
//              "gamepadPositive": [], "gamepadNegative": [], "sensitivity": 3, "gravity": 3,
//              "dead": 0.001, "snap": true, "invert": false},
//             {"name": "Mouse X", "source": "mouse", "axis": "x", "sensitivity": 0.1},
//             {"name": "Horizontal", "source": "gamepad", "axis": "left x", "dead": 0.19}],
//    "buttons": [{"name": "Fire", "keys": ["mouse 0"], "gamepad": ["right trigger"]}]}
// Omitted tuning takes the source's usual values (AxisBinding::Make). Throws ContentError naming
// `file`, the JSON path and what was expected there.
[[nodiscard]] InputBindings ReadInputBindings(const nlohmann::json& document, const std::string& file);

// The bindings in `file` (named `name` in messages): the defaults when there is no such file, and
// also when it is malformed, after an error in the log that names the file, the place and the
// fault. Never throws.
[[nodiscard]] InputBindings LoadInputBindings(const std::filesystem::path& file, const std::string& name);

}  // namespace engine
