#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/AppOptions.h"
#include "app/Summary.h"
#include "app/TypeCatalogue.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/WindowedRun.h"

namespace {

std::filesystem::path FindContent(const std::string& configured) {
  if (!configured.empty()) {
    return configured;
  }
  if (const char* environment = std::getenv("VARNHOLD_CONTENT")) {
    return environment;
  }
#ifdef VARNHOLD_CONTENT_DIR
  if (std::filesystem::exists(VARNHOLD_CONTENT_DIR)) {
    return VARNHOLD_CONTENT_DIR;
  }
#endif
  return "content";
}

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

void StartScene(engine::World& world, const std::string& scene) {
  if (scene.empty()) {
    world.LoadScene(0);
    return;
  }
  const bool isIndex = scene.find_first_not_of("0123456789") == std::string::npos;
  if (isIndex) {
    world.LoadScene(std::stoi(scene));
  } else {
    world.LoadScene(scene);
  }
}

bool ShouldStop(engine::World& world, const varnhold::AppOptions& options) {
  if (world.application().quitRequested) {
    return true;
  }
  if (options.frames && world.clock().frameCount() >= *options.frames) {
    return true;
  }
  return options.seconds && world.clock().time() + 1e-9 >= *options.seconds;
}

int RunHeadless(engine::World& world, const varnhold::AppOptions& options) {
  const float frameTime = options.frameTime.value_or(1.0f / 60.0f);
  // The scene switch happens at the end of a frame: a first frame of no time loads it.
  world.Step(0);
  while (!ShouldStop(world, options)) {
    world.Step(frameTime);
  }
  const int errors = engine::Log::ErrorCount();
  std::cout << varnhold::Summary(world, errors) << std::endl;
  return errors > 0 ? 1 : 0;
}

int RunInWindow(engine::World& world, const varnhold::AppOptions& options) {
  engine::WindowedRunOptions run;
  run.frames = options.frames.value_or(-1);
  run.fixedDeltaTime = options.frameTime.value_or(0.0f);
  if (!options.screenshot.empty()) {
    run.screenshotFile = options.screenshot;
    run.screenshotFrame = options.atFrame > 0 ? options.atFrame : 1;
  }
  return engine::RunWindowed(world, run);
}

}  // namespace

int main(int argc, char** argv) {
  varnhold::AppOptions options;
  CLI::App app{"Varnhold — a third-person action shooter"};
  app.add_flag("--headless", options.headless, "Run without a window, deterministically");
  app.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::PositiveNumber);
  app.add_option("--seconds", options.seconds, "Stop after S seconds of game time")
      ->check(CLI::PositiveNumber);
  app.add_option("--dt", options.frameTime, "Fixed frame time in seconds")
      ->check(CLI::Range(0.0001, 1.0 / 3.0));
  app.add_option("--seed", options.seed, "Seed of the random source (default: the clock)");
  app.add_option("--scene", options.scene, "Scene to start: a build index or a name");
  app.add_option("--data-dir", options.dataDir, "Folder of the saved settings and scores");
  app.add_option("--input", options.input, "Controls: pc or mobile")->check(CLI::IsMember({"pc", "mobile"}));
  app.add_option("--screenshot", options.screenshot, "Write a PNG of frame --at-frame and exit");
  app.add_option("--at-frame", options.atFrame, "Frame of the screenshot");
  app.add_flag("--bot", options.bot, "A computer player drives the input");
  app.add_option("--log", options.logFile, "Also write the log to this file");
  app.add_option("--content", options.contentDir, "Content folder (default: the installed one)");
  CLI11_PARSE(app, argc, argv);

  if (!options.logFile.empty() && !engine::Log::SetFile(options.logFile)) {
    std::cerr << "varnhold: cannot open log file " << options.logFile << '\n';
    return 2;
  }
  if (!options.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    engine::Log::Info("No display: running headless");
    options.headless = true;
  }

  engine::WorldSettings settings;
  settings.contentRoot = FindContent(options.contentDir);
  settings.seed = options.seed.value_or(ClockSeed());
  settings.headless = options.headless;
  engine::World world(settings);
  varnhold::RegisterCatalogue(world);
  world.System<engine::KeyValueStore>().Open(options.dataDir.empty()
                                                 ? engine::KeyValueStore::DefaultFolder()
                                                 : std::filesystem::path(options.dataDir));
  StartScene(world, options.scene);

  if (!options.screenshot.empty() && options.headless) {
    std::cerr << "varnhold: --screenshot needs a window (run under a display, e.g. xvfb-run)\n";
    return 2;
  }
  return options.headless ? RunHeadless(world, options) : RunInWindow(world, options);
}
