#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace varnhold {

// Everything the command line can say about a run.
struct AppOptions {
  bool headless = false;
  std::optional<std::int64_t> frames;  // stop after this many frames
  std::optional<double> seconds;       // stop after this much game time
  std::optional<float> frameTime;      // fixed frame time in seconds; headless default 1/60
  std::optional<std::uint64_t> seed;   // default: from the clock
  std::string scene;                   // build index or name; empty: build index 0
  std::string dataDir;                 // where the key-value store lives
  std::string input = "pc";            // pc | mobile
  std::string screenshot;              // PNG path
  std::int64_t atFrame = -1;           // frame of the screenshot
  bool bot = false;
  std::string logFile;
  std::string contentDir;
};

}  // namespace varnhold
