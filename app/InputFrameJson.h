#pragma once

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>

#include "engine/input/InputFrame.h"

namespace varnhold_app {

// An input frame as one JSON object, for recordings. Only what the frame holds is written (an
// idle frame is {}); keys, buttons and axes by the names the bindings use; numbers exactly, so a
// frame read back equals the frame written:
//   {"keys": ["space"], "buttons": ["Jump"], "axes": {"Vertical": 1},
//    "gamepadButtons": ["a"], "gamepadAxes": {"left x": 0.5}, "pointerPosition": [640, 360],
//    "mouseDelta": [12, 0], "scroll": 1, "fingers": [{"id": 0, "position": [100, 80]}],
//    "pointerEvents": [{"pointer": -1, "position": [640, 360], "phase": "down"}]}
[[nodiscard]] nlohmann::json InputFrameToJson(const engine::InputFrame& frame);

// Throws InputFrameError naming the member that is wrong and what it should be.
[[nodiscard]] engine::InputFrame InputFrameFromJson(const nlohmann::json& json);

class InputFrameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace varnhold_app
