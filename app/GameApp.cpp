/*
 * Takes the game from its command-line options to an exit status. Run checks the options and loads
 * the input files before a world exists, lets a recording's header fill in what was not given,
 * then builds the world, opens the store, hands a plan to the run director and loads the start
 * scene. The run itself goes through a window or a plain stepping loop. The order matters:
 * StartDirector moves the script and the recorded frames into the plan, so the checks that read
 * them come before it.
 */
#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "app/AppWiring.h"
#include "app/ComputerPlayer.h"
#include "app/ContentHash.h"
#include "app/ErrorScreen.h"
#include "app/RunDirector.h"
#include "app/StartScene.h"
#include "app/StateDump.h"
#include "app/Summary.h"
#include "app/TypeCatalogue.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/platform/ConsentService.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ServiceConfiguration.h"
#include "engine/platform/WebRequestSystem.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/NavigationDebugLines.h"
#include "engine/render/WindowedRun.h"
#include "player/VHInputHandler.h"

#ifndef VARNHOLD_VERSION
#error "VARNHOLD_VERSION must name the build's version"
#endif

namespace varnhold_app {
namespace {

// An installed game keeps its content in share/varnhold/content beside its bin folder; a build
// tree uses the source tree's.
std::filesystem::path FindContent(const std::string& configured) {
  // The first match wins. The option and VARNHOLD_CONTENT are taken without a look at the disk, so
  // that a mistyped folder ends in ContentFolderProblem's message instead of another folder being
  // used silently.
  if (!configured.empty()) {
    return configured;
  }
  if (const char* environment = std::getenv("VARNHOLD_CONTENT")) {
    return environment;
  }
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    // Two levels up from the binary: /opt/game/bin/varnhold looks in
    // /opt/game/share/varnhold/content.
    const std::filesystem::path installed = executable.parent_path().parent_path() / "share/varnhold/content";
    if (std::filesystem::is_directory(installed, error)) {
      return installed;
    }
  }
#ifdef VARNHOLD_CONTENT_DIR
  if (std::filesystem::is_directory(VARNHOLD_CONTENT_DIR, error)) {
    return VARNHOLD_CONTENT_DIR;
  }
#endif
  // Relative to the working directory and possibly missing; Run checks the folder before it makes
  // the world.
  return "content";
}

// The world reads settings/project.json when it is made; a folder without one is no content.
std::optional<std::string> ContentFolderProblem(const std::filesystem::path& folder) {
  // With an error_code, a path that cannot be examined counts as a failed test and ends in a
  // message, where the plain overloads would throw.
  std::error_code error;
  if (!std::filesystem::exists(folder, error)) {
    return "the content folder " + folder.string() + " does not exist";
  }
  if (!std::filesystem::is_directory(folder, error)) {
    return "the content folder " + folder.string() + " is not a folder";
  }
  if (!std::filesystem::is_regular_file(folder / "settings/project.json", error)) {
    return "the content folder " + folder.string() + " has no settings/project.json; is it a content folder?";
  }
  return std::nullopt;
}

// Without a display SDL would quietly fall back to drawing off screen, and the game would run
// where nobody sees it.
std::optional<std::string> DisplayProblem() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  if ((x11 && *x11) || (wayland && *wayland)) {
    return std::nullopt;
  }
  return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); run under one "
         "(e.g. xvfb-run -a -s \"-screen 0 1280x720x24\" varnhold) or pass --headless";
}

void ApplyLogLevel(LogLevel level) {
  // Debug keeps this Info level for the game's own log; what it adds is the sound library's output
  // below.
  engine::LogLevel lowest = engine::LogLevel::Info;
  if (level == LogLevel::Warning) {
    lowest = engine::LogLevel::Warning;
  } else if (level == LogLevel::Error) {
    lowest = engine::LogLevel::Error;
  }
  engine::Log::SetStandardErrorLevel(lowest);
  // Has to happen before any sound starts, since OpenAL Soft reads the variable while it
  // initialises; Run therefore calls this first.
  if (level == LogLevel::Debug) {
    // The sound library's own diagnostics, which it keeps quiet otherwise.
    ::setenv("ALSOFT_LOGLEVEL", "3", /*overwrite=*/1);
  }
}

// Differs from run to run. A recording's header stores the seed that was used, so a run started
// without one can still be repeated.
std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Returns false whatever the message, so that a check can print its reason and fail in one return
// statement.
bool Refuse(const std::string& message) {
  std::cerr << "varnhold: " << message << '\n';
  return false;
}

// The JSON type picks the setter: 3 is stored as an int, 3.0 as a float and "3" as a string.
// Values of other types, such as booleans or null, are passed over.
void SeedStore(engine::KeyValueStore& store, const nlohmann::json& values) {
  for (const auto& [key, value] : values.items()) {
    if (value.is_number_integer()) {
      store.SetInt(key, value.get<int>());
    } else if (value.is_number_float()) {
      store.SetFloat(key, value.get<float>());
    } else if (value.is_string()) {
      store.SetString(key, value.get<std::string>());
    }
  }
}

}  // namespace

// The log capture is kept as a plain pointer and passed on in the run plan, so it must outlive the
// run.
GameApp::GameApp(AppOptions options, const engine::LogCapture* log)
    : options_(std::move(options)), log_(log) {}

int GameApp::Run() {
  ApplyLogLevel(options_.logLevel);
  // The options are checked first, so that contradictory ones are refused before a file is opened.
  if (!CheckOptions() || !LoadInputFiles()) {
    return kUsageError;
  }
  // Must come before ApplyInputType and the settings below: the header may supply the input type,
  // the scene, the seed and the frame time they use.
  ApplyRecordingHeader();
  ApplyInputType();

  engine::WorldSettings settings;
  settings.contentRoot = FindContent(options_.contentDir);
  if (const std::optional<std::string> problem = ContentFolderProblem(settings.contentRoot)) {
    Refuse(*problem);
    return kUsageError;
  }
  settings.seed = options_.seed.value_or(ClockSeed());
  settings.headless = options_.headless;
  engine::World world(settings);
  RegisterCatalogue(world);
  InstallPlatform(world);
  const engine::Result<StartScene> startScene = StartScene::Resolve(world, options_.scene);
  if (!startScene) {
    Refuse(startScene.error());
    return kUsageError;
  }
  if (!CheckInputNames(world)) {
    return kUsageError;
  }
  // Opened before StartDirector, which copies the store's entries into a new recording's header.
  OpenStore(world);
  if (!StartDirector(world, settings.seed)) {
    return kUsageError;
  }
  if (options_.bot) {
    ComputerPlayer& bot = world.System<ComputerPlayer>();
    if (options_.frames || options_.seconds) {
      bot.PlayRoundAfterRound();
    }
  }
  if (options_.offline) {
    world.System<engine::Reachability>().SetOverride(engine::NetworkAccess::None);
    world.System<engine::WebRequestSystem>().SetOffline(true);
  }
  // A headless run replays to the same state: web requests end on the frame after they begin.
  world.System<engine::WebRequestSystem>().SetWaitsForTransfers(options_.headless);
  if (!options_.probeAddress.empty()) {
    world.System<engine::ServiceConfiguration>().settings().connectivity.probeAddress = options_.probeAddress;
  }
  if (options_.developmentView) {
    engine::DebugDraw::SetEnabled(true);
    world.System<engine::NavigationDebugLines>();
  }
  // The last step of the setup, so that the scene starts with the store, the plan and the network
  // switches already in place.
  startScene->Load(world);

  if (!options_.headless) {
    const int result = RunInWindow(world);
    // A start that failed is reported as a usage error, whatever status the window run came back
    // with.
    if (StartFailed(world) || result == engine::kWindowedRunNotStarted) {
      return kUsageError;
    }
    PrintBotResult(world);
    const int writes = world.System<RunDirector>().writeFailed() ? 1 : 0;
    // The highest of the four becomes the status: a run that returned 0 but missed a dump frame
    // exits with 1.
    return std::max({result, ReportMissedDumps(world), writes, engine::Log::ErrorCount() > 0 ? 1 : 0});
  }
  RunHeadless(world);
  if (StartFailed(world)) {
    return kUsageError;
  }
  static_cast<void>(ReportMissedDumps(world));  // logged as errors, which the status counts
  // Read after the missed dumps are logged, so that the summary and the status both count them.
  const int errors = engine::Log::ErrorCount();
  PrintBotResult(world);
  std::cout << Summary(world, errors) << std::endl;
  return errors > 0 ? 1 : 0;
}

// Stops at the first conflict, so one message is printed even when several options clash.
bool GameApp::CheckOptions() const {
  const AppOptions& o = options_;
  if (!o.replay.empty() && !o.inputScript.empty()) {
    return Refuse("--replay and --input-script both give the run's input; choose one");
  }
  if (o.bot && !o.replay.empty()) {
    return Refuse("--bot and --replay both give the run's input; choose one");
  }
  if (!o.dumpState.empty() && o.atFrames.empty()) {
    return Refuse("--dump-state needs at least one --at-frame N");
  }
  if (!o.atFrames.empty() && o.dumpState.empty() && o.screenshot.empty()) {
    return Refuse("--at-frame needs --dump-state or --screenshot");
  }
  if (!o.screenshot.empty() && o.headless) {
    return Refuse("--screenshot needs a window (run under a display, e.g. xvfb-run)");
  }
  if (!o.headless) {
    if (const std::optional<std::string> problem = DisplayProblem()) {
      return Refuse(*problem);
    }
  }
  if (o.headless && (o.fullscreen || o.windowWidth || o.quality)) {
    return Refuse("--fullscreen, --window and --quality set up the window; a --headless run has none");
  }
  // max_element gives end() for an empty list, hence the test before the dereference. With
  // --frames 100, --at-frame 100 passes and 101 is refused. A bound in seconds cannot be compared
  // with a frame number here; ReportMissedDumps deals with that after the run.
  const auto last = std::max_element(o.atFrames.begin(), o.atFrames.end());
  if (o.frames && last != o.atFrames.end() && *last > *o.frames) {
    return Refuse("--at-frame " + std::to_string(*last) + " is after the run's last frame (--frames " +
                  std::to_string(*o.frames) + ")");
  }
  return true;
}

bool GameApp::LoadInputFiles() {
  if (!options_.inputScript.empty()) {
    InputScriptParse parsed = InputScript::Load(options_.inputScript);
    if (!parsed.script) {
      for (const std::string& error : parsed.errors) {
        std::cerr << error << '\n';
      }
      return Refuse("the input script has " + std::to_string(parsed.errors.size()) +
                    (parsed.errors.size() == 1 ? " fault" : " faults") + "; nothing ran");
    }
    script_ = std::move(parsed.script);
  }
  if (!options_.replay.empty()) {
    engine::Result<RunRecording> recording = RunRecording::Load(options_.replay);
    if (!recording) {
      std::cerr << recording.error() << '\n';
      return Refuse("the recording cannot be replayed; nothing ran");
    }
    recording_ = std::move(recording).value();
  }
  return true;
}

// The command line wins over the header: a recording made with seed 7 replays with 7 unless
// another seed was given. Filling in frameTime also makes FixedFrameTime return the recorded step,
// so a replay in a window does not follow real time.
void GameApp::ApplyRecordingHeader() {
  if (!recording_) {
    return;
  }
  const RunHeader& header = recording_->header;
  if (options_.scene.empty()) {
    options_.scene = header.scene;
  }
  if (!options_.seed) {
    options_.seed = header.seed;
  }
  if (!options_.frameTime) {
    options_.frameTime = header.frameTime;
  }
  // An empty input in the header means that none was chosen; StartDirector writes an unset option
  // that way.
  if (!options_.input && !header.input.empty()) {
    options_.input = header.input;
  }
}

void GameApp::ApplyInputType() const {
  using InputType = VHInputHandler::InputType;
  if (options_.input) {
    // Any value but "mobile" selects PC. Without the option no override is set at all.
    VHInputHandler::SetInputTypeOverride(*options_.input == "mobile" ? InputType::Mobile : InputType::PC);
  }
}

// The chosen frame time comes first, then the default for runs that must be repeatable. The result
// is empty just for a window run that has no chosen time and is not being recorded; RunInWindow
// passes that on as 0.
std::optional<float> GameApp::FixedFrameTime() const {
  if (options_.frameTime) {
    return options_.frameTime;
  }
  // A recording is only worth something if it can be run again frame for frame.
  if (options_.headless || !options_.record.empty()) {
    return kDefaultFrameTime;
  }
  return std::nullopt;
}

void GameApp::OpenStore(engine::World& world) const {
  engine::KeyValueStore& store = world.System<engine::KeyValueStore>();
  // A data folder given by hand takes precedence: a replay then opens that folder and leaves the
  // header's store unused.
  if (recording_ && options_.dataDir.empty()) {
    // A replay starts from the store the recording started from, held in memory: the player's
    // own saves are neither read nor changed.
    SeedStore(store, recording_->header.store);
    return;
  }
  const std::filesystem::path folder = options_.dataDir.empty() ? engine::KeyValueStore::DefaultFolder()
                                                                : std::filesystem::path(options_.dataDir);
  store.Open(folder);
  world.System<engine::ConsentService>().Open(folder);
  if (!options_.dataDir.empty()) {
    // Navigation meshes cached by one data folder's runs stay with that folder.
    world.System<engine::NavigationSystem>().SetCacheDirectory(std::filesystem::path(options_.dataDir) /
                                                               "navCache");
  }
}

// CheckOptions refuses a script together with a replay, so at most one of the two is loaded and
// the second assignment cannot discard the first one's names. Each unknown name is printed before
// the run is refused.
bool GameApp::CheckInputNames(engine::World& world) const {
  const engine::InputBindings& bindings = world.System<engine::InputManager>().bindings();
  std::vector<std::string> unknown;
  if (script_) {
    unknown = script_->UnknownNames(bindings);
  }
  if (recording_) {
    unknown = recording_->UnknownNames(bindings, options_.replay);
  }
  for (const std::string& error : unknown) {
    std::cerr << error << '\n';
  }
  const std::string source = recording_ ? "the recording" : "the input script";
  return unknown.empty() || Refuse(source + " names inputs that do not exist; nothing ran");
}

// Needs recording_ to be set, which the caller checks. A mismatch is logged as a warning and the
// replay goes ahead.
void GameApp::WarnIfReplayDiffers(const std::string& contentHash) const {
  const RunHeader& header = recording_->header;
  if (header.engineVersion != VARNHOLD_VERSION) {
    engine::Log::Warning("Replay " + options_.replay + ": recorded with engine " + header.engineVersion +
                         ", running on " + VARNHOLD_VERSION + "; the run may go differently");
  }
  if (header.contentHash != contentHash) {
    engine::Log::Warning("Replay " + options_.replay + ": recorded with content " + header.contentHash +
                         ", running with " + contentHash + "; the run may go differently");
  }
}

bool GameApp::StartDirector(engine::World& world, std::uint64_t seed) {
  RunPlan plan;
  plan.log = log_;
  // Hashing reads every content file in full, so it is done just for runs that write the hash or
  // compare it.
  if (!options_.record.empty() || recording_) {
    const std::string contentHash = ContentHash(world.settings().contentRoot);
    if (recording_) {
      WarnIfReplayDiffers(contentHash);
    }
    if (!options_.record.empty()) {
      RunHeader header;
      header.engineVersion = VARNHOLD_VERSION;
      header.contentHash = contentHash;
      header.scene = options_.scene;
      header.seed = seed;
      // FixedFrameTime has a value whenever a recording is being made, so the fallback never comes
      // into play.
      header.frameTime = FixedFrameTime().value_or(kDefaultFrameTime);
      header.input = options_.input.value_or("");
      // The entries as they stand before the first frame; a later replay fills its store from this
      // copy.
      header.store = StateDump::Store(world.System<engine::KeyValueStore>().entries());
      engine::Result<RunRecorder> recorder = RunRecorder::Create(options_.record, header);
      if (!recorder) {
        return Refuse(recorder.error());
      }
      plan.recorder = std::move(recorder).value();
    }
  }
  if (!options_.dumpState.empty()) {
    engine::Result<StateDumpFile> dumps = StateDumpFile::Create(options_.dumpState);
    if (!dumps) {
      return Refuse(dumps.error());
    }
    plan.dumps = std::move(dumps).value();
    plan.dumpFrames = {options_.atFrames.begin(), options_.atFrames.end()};
  }
  plan.lastFrame = options_.frames;
  plan.lastTime = options_.seconds;
  // Without a bound of its own the run ends at the highest dump frame: --at-frame 10 and 50 give
  // 50. With no such frame either, it ends with the script or recording; with no input file, the
  // plan sets no end.
  if (!options_.frames && !options_.seconds) {
    if (!options_.atFrames.empty()) {
      plan.lastFrame = *std::max_element(options_.atFrames.begin(), options_.atFrames.end());
    } else {
      plan.endWithInput = script_.has_value() || recording_.has_value();
    }
  }
  // Just the frames move out; the header stays in recording_.
  if (recording_) {
    plan.replay = std::move(recording_->frames);
  }
  plan.script = std::move(script_);
  world.System<RunDirector>().Begin(std::move(plan));
  return true;
}

void GameApp::RunHeadless(engine::World& world) const {
  // Every frame, the first (which loads the start scene) included, is one frame time long, as in
  // a window with a fixed frame time: a run recorded in one replays the same in the other.
  const float frameTime = FixedFrameTime().value_or(kDefaultFrameTime);
  // The loop has no limit of its own: it ends when quitRequested is set, so every bound on a
  // headless run has to travel in the plan.
  while (!world.application().quitRequested) {
    world.Step(frameTime);
  }
}

// Prints the refusal as well as answering, so each path through Run asks once.
bool GameApp::StartFailed(engine::World& world) const {
  if (!world.System<RunDirector>().startFailed()) {
    return false;
  }
  Refuse("the start scene did not load cleanly (the errors above); nothing ran");
  return true;
}

int GameApp::RunInWindow(engine::World& world) const {
  engine::WindowedRunOptions run;
  run.window.fullscreen = options_.fullscreen;
  // Both measures are needed; with one missing, the window options keep their default size.
  if (options_.windowWidth && options_.windowHeight) {
    run.window.width = *options_.windowWidth;
    run.window.height = *options_.windowHeight;
  }
  run.quality = options_.quality.value_or(-1);
  run.physicsStepTime = FixedFrameTime().value_or(0.0f);
  if (!options_.screenshot.empty()) {
    run.screenshotFile = options_.screenshot;
    // One frame is captured, the highest asked for: 10, 50 and 30 give 50, and no --at-frame at
    // all gives frame 1.
    run.screenshotFrame =
        options_.atFrames.empty() ? 1 : *std::max_element(options_.atFrames.begin(), options_.atFrames.end());
  }
  // The result is dropped because the call is made for its effect: the panel must be listening
  // before the first frame. Headless runs do not ask for it.
  world.System<ErrorScreen>();
  const bool replaying = !options_.replay.empty();
  run.onWindowOpen = [&world, replaying](engine::Window& window) {
    // A replay plays the recorded input alone: the devices would only disturb it.
    if (!replaying) {
      ConnectWindow(world, window);
    }
  };
  return engine::RunWindowed(world, run);
}

void GameApp::PrintBotResult(engine::World& world) const {
  if (options_.bot) {
    std::cout << world.System<ComputerPlayer>().ResultLine() << std::endl;
  }
}

// Gives 0 or 1 for use in the exit status, and logs one error per missed frame. With --at-frame 50
// and a time bound that ends the run at frame 40, frame 50 is reported here.
int GameApp::ReportMissedDumps(engine::World& world) const {
  const std::vector<std::int64_t> missed = world.System<RunDirector>().missedDumpFrames();
  for (const std::int64_t frame : missed) {
    engine::Log::Error("State dump: the run ended at frame " + std::to_string(world.clock().frameCount()) +
                       ", before --at-frame " + std::to_string(frame));
  }
  return missed.empty() ? 0 : 1;
}

}  // namespace varnhold_app
