#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/InputScript.h"
#include "app/RunRecording.h"

namespace engine {
class LogCapture;
class World;
}  // namespace engine

namespace varnhold_app {

// One run of the game from its command line: checks what it was given, builds the world, plays,
// records, replays and dumps as asked, and says how it went in its exit status: 0, 1 when an
// error was logged (or a dump frame was never reached), 2 when the command line, one of the
// files it names, the display or the start scene is unusable (then nothing runs past the first
// frame, which loads the start scene).
class GameApp {
 public:
  static constexpr int kUsageError = 2;
  static constexpr float kDefaultFrameTime = 1.0f / 60.0f;  // seconds, fixed frame time when none is given

  // `log` has heard every line since the process started (dumps copy it); it may be null when
  // no dump is asked for.
  GameApp(AppOptions options, const engine::LogCapture* log);

  int Run();

 private:
  [[nodiscard]] bool CheckOptions() const;
  [[nodiscard]] bool LoadInputFiles();
  void ApplyRecordingHeader();
  // `--input` replaces the input type every level's input handler was given.
  void ApplyInputType() const;
  [[nodiscard]] std::optional<float> FixedFrameTime() const;
  void OpenStore(engine::World& world) const;
  [[nodiscard]] bool CheckInputNames(engine::World& world) const;
  void WarnIfReplayDiffers(const std::string& contentHash) const;
  [[nodiscard]] bool StartDirector(engine::World& world, std::uint64_t seed);
  void RunHeadless(engine::World& world) const;
  [[nodiscard]] int RunInWindow(engine::World& world) const;
  [[nodiscard]] int ReportMissedDumps(engine::World& world) const;
  // With --bot: the computer player's result line on standard output.
  void PrintBotResult(engine::World& world) const;
  // Says so on standard error when the first frame logged errors: the start scene is unusable.
  [[nodiscard]] bool StartFailed(engine::World& world) const;

  AppOptions options_;
  const engine::LogCapture* log_;
  std::optional<InputScript> script_;
  std::optional<RunRecording> recording_;
};

}  // namespace varnhold_app
