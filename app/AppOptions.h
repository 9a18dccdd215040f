#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnhold_app {

// How much of the log reaches standard error. `debug` also lets the libraries underneath (the
// sound library, the window system) print their own diagnostics.
enum class LogLevel { Debug, Info, Warning, Error };

// Everything the command line can say about a run.
struct AppOptions {
  bool headless = false;
  std::optional<std::int64_t> frames;  // stop after this many frames
  std::optional<double> seconds;       // stop after this much game time
  std::optional<float> frameTime;      // fixed frame time in seconds; headless default 1/60
  std::optional<std::uint64_t> seed;   // default: from the clock
  std::string scene;                   // build index, name or content path; empty: build index 0
  std::string dataDir;                 // where the key-value store lives
  std::optional<std::string> input;    // pc | mobile; none keeps what the content chose
  std::string screenshot;              // PNG path, written at the last of atFrames
  std::vector<std::int64_t> atFrames;  // frames (1 = the first) of the screenshot and the dumps
  bool bot = false;
  bool developmentView = false;  // debug lines: navigation mesh, paths, sight rays
  bool offline = false;          // the device reports no network and web requests fail
  std::string probeAddress;      // the connectivity check's; empty: the services settings'
  std::string logFile;
  LogLevel logLevel = LogLevel::Info;
  std::string contentDir;
  std::string inputScript;  // timed input to play (docs/replay.md)
  std::string record;       // JSON lines file: the run's header and every frame's input
  std::string replay;       // a recording to run again
  std::string dumpState;    // JSON file: the world's state at each of atFrames
  bool fullscreen = false;
  std::optional<int> windowWidth;   // pixels
  std::optional<int> windowHeight;  // pixels
  std::optional<int> quality;       // 0..2; none: chosen from the renderer
};

}  // namespace varnhold_app
