#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace varnhold_app {

// What the command line asked for: a run with its options, or a text to print and an exit status
// (the help and the version: 0 on standard output; a usage error: 2 on standard error).
struct CommandLineParse {
  std::optional<AppOptions> options;
  std::string text;
  int exitCode = 0;
};

// Reads `varnhold`'s flags. Every number is range-checked here, NaN and infinity refused, and a
// mistyped flag answered with the flags it is close to, so that a run never starts on a value it
// cannot honour.
class CommandLine {
 public:
  static constexpr int kUsageError = 2;
  static constexpr std::int64_t kMaxFrames = 1'000'000'000;  // frames; about 190 days at 60 a second
  static constexpr double kMaxSeconds = 10'000'000;          // seconds of game time; about 115 days
  static constexpr int kMinWindowSide = 160;                 // pixels
  static constexpr int kMaxWindowSide = 16384;               // pixels

  [[nodiscard]] static CommandLineParse Parse(const std::vector<std::string>& arguments);
};

}  // namespace varnhold_app
