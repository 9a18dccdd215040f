#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/RunHeader.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  varnhold_app::AppOptions options;
  CLI::App app{"Varnhold — a third-person action shooter"};
  app.add_flag("--headless", options.headless, "Run without a window, deterministically");
  app.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::PositiveNumber);
  app.add_option("--seconds", options.seconds, "Stop after S seconds of game time")
      ->check(CLI::PositiveNumber);
  app.add_option("--dt", options.frameTime, "Fixed frame time in seconds")
      ->check(CLI::Range(varnhold_app::RunHeader::kMinFrameTime, varnhold_app::RunHeader::kMaxFrameTime));
  app.add_option("--seed", options.seed, "Seed of the random source (default: the clock)");
  app.add_option("--scene", options.scene, "Scene to start: a build index or a name");
  app.add_option("--data-dir", options.dataDir, "Folder of the saved settings and scores");
  app.add_option("--input", options.input, "Controls: pc or mobile (default: as the level sets)")
      ->check(CLI::IsMember({"pc", "mobile"}));
  app.add_option("--screenshot", options.screenshot, "Write a PNG of the last --at-frame and exit");
  app.add_option("--at-frame", options.atFrames, "Frame of the screenshot or a state dump; may repeat")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->check(CLI::PositiveNumber);
  app.add_flag("--bot", options.bot, "A computer player drives the input");
  app.add_flag("--dev", options.developmentView,
               "Development view: navigation mesh, paths and other debug lines");
  app.add_flag("--offline", options.offline,
               "Airplane mode: no network is reachable and every web request fails");
  app.add_option("--log", options.logFile, "Also write the log to this file");
  app.add_option("--content", options.contentDir, "Content folder (default: the installed one)");
  app.add_option("--input-script", options.inputScript, "Play timed input from this script");
  app.add_option("--record", options.record, "Record the run's input to this file (JSON lines)");
  app.add_option("--replay", options.replay, "Run a recording's input again");
  app.add_option("--dump-state", options.dumpState, "Write the world's state at each --at-frame (JSON)");
  CLI11_PARSE(app, argc, argv);

  // Before anything is logged, so that a dump holds every line of the run.
  std::unique_ptr<engine::LogCapture> log;
  if (!options.dumpState.empty()) {
    log = std::make_unique<engine::LogCapture>();
  }
  if (!options.logFile.empty() && !engine::Log::SetFile(options.logFile)) {
    std::cerr << "varnhold: cannot open log file " << options.logFile << '\n';
    return varnhold_app::GameApp::kUsageError;
  }
  if (!options.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    engine::Log::Info("No display: running headless");
    options.headless = true;
  }
  const int status = varnhold_app::GameApp(std::move(options), log.get()).Run();
  // The log file's last lines are checked as it closes; a log that lost lines fails the run.
  static_cast<void>(engine::Log::SetFile(""));
  return engine::Log::FileFailed() ? std::max(status, 1) : status;
}
