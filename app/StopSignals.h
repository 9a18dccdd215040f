#pragma once

#include <optional>
#include <string>

namespace varnhold_app {

// SIGTERM, SIGINT and SIGHUP (`kill`, Ctrl+C, a closed terminal, a CI job's time-out) end the run
// at the end of the frame under way, as closing the window does: the store is saved, the
// recording and the dumps are closed, and the headless summary is printed. A second such signal
// ends the process at once, for a run that is stuck.
class StopSignals {
 public:
  // Before the window opens: SDL leaves a signal alone that already has a handler.
  static void Install();
  // The name of the signal ("SIGTERM") once one has arrived.
  [[nodiscard]] static std::optional<std::string> Received();
};

}  // namespace varnhold_app
