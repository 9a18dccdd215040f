#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace varnhold_app {

// What a recorded run needs to be run again the same way: the build and content it ran on, the
// scene, the seed, the frame time and controls, and the key-value store as it stood at the start.
struct RunHeader {
  static constexpr int kFormat = 1;  // the "recording" member; raised when the layout changes
  // Seconds; the range `--dt` accepts (the clock clamps longer frames to 1/3 s).
  static constexpr double kMinFrameTime = 0.0001;
  static constexpr double kMaxFrameTime = 1.0 / 3.0;

  std::string engineVersion;
  std::string contentHash;  // ContentHash of the content folder
  std::string scene;        // as the command line gives it: a build index or a name
  std::uint64_t seed = 0;
  float frameTime = 0;   // seconds per frame, kMinFrameTime..kMaxFrameTime
  std::string input;     // "pc", "mobile", or empty for what the content chose
  nlohmann::json store;  // {"key": value}; integers without, floats with a decimal point

  [[nodiscard]] nlohmann::json ToJson() const;
  // Throws std::runtime_error naming the member that is missing or wrong.
  [[nodiscard]] static RunHeader FromJson(const nlohmann::json& json);
};

}  // namespace varnhold_app
