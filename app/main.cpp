#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/StopSignals.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  const varnhold_app::CommandLineParse parsed =
      varnhold_app::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.text;
    return parsed.exitCode;
  }
  varnhold_app::AppOptions options = *parsed.options;

  // Before anything is logged, so that a dump holds every line of the run.
  std::unique_ptr<engine::LogCapture> log;
  if (!options.dumpState.empty()) {
    log = std::make_unique<engine::LogCapture>();
  }
  if (!options.logFile.empty() && !engine::Log::SetFile(options.logFile)) {
    std::cerr << "varnhold: cannot open log file " << options.logFile << '\n';
    return varnhold_app::GameApp::kUsageError;
  }
  varnhold_app::StopSignals::Install();
  const int status = varnhold_app::GameApp(std::move(options), log.get()).Run();
  // The log file's last lines are checked as it closes; a log that lost lines fails the run.
  static_cast<void>(engine::Log::SetFile(""));
  return engine::Log::FileFailed() ? std::max(status, 1) : status;
}
