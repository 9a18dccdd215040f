#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "app/InputScriptPlayer.h"
#include "app/RunRecorder.h"
#include "app/StateDump.h"
#include "app/StateDumpFile.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/InputFrame.h"

namespace engine {
class LogCapture;
class World;
}  // namespace engine

namespace varnhold_app {

// What a run does besides playing: where its input comes from, what it records and dumps, and
// when it ends.
struct RunPlan {
  std::optional<InputScript> script;
  std::optional<std::vector<engine::InputFrame>> replay;  // frame 1 first
  std::optional<RunRecorder> recorder;
  std::optional<StateDumpFile> dumps;
  std::set<std::int64_t> dumpFrames;        // frames (1 = the first) whose end state is dumped
  std::optional<std::int64_t> lastFrame;    // the run ends after this frame
  std::optional<double> lastTime;           // or after the frame that reaches this game time, seconds
  bool endWithInput = false;                // the run ends once the script or replay has run out
  const engine::LogCapture* log = nullptr;  // every line since the start, for dumps; outlives the run
};

// Runs a RunPlan inside the frame: before the input manager polls it shapes the frame's simulated
// input (from the script or the replay); at the end of the frame it records the input the manager
// took, writes the state dumps that are due and, when the plan says the run is over, asks the
// application to quit (both the headless loop and the window stop on that).
//
// The script's clock starts with frame 2, the first frame of the start scene (frame 1 loads it).
class RunDirector final : public engine::WorldSystem {
 public:
  static constexpr int kOrder = -2000;  // before the input manager's poll

  explicit RunDirector(engine::World& world) : world_(world) {}

  void Begin(RunPlan plan);

  [[nodiscard]] int Order() const override { return kOrder; }
  void PollInput() override;
  void EndFrame() override;

  // Dump frames the run has not reached (yet).
  [[nodiscard]] std::vector<std::int64_t> missedDumpFrames() const;
  // Whether a recording line or a state dump could not be written (logged as an error each).
  [[nodiscard]] bool writeFailed() const { return writeFailed_; }
  // Whether errors were logged in frame 1, the frame that loads the start scene; the run then
  // ends with it, since it would only play a broken scene.
  [[nodiscard]] bool startFailed() const { return startFailed_; }

 private:
  static constexpr std::int64_t kScriptStartFrame = 2;

  void PlayScript(engine::InputSimulation& simulation);
  void PlayRecording(engine::InputSimulation& simulation, std::int64_t frame);
  void Record(std::int64_t frame);
  void Dump(std::int64_t frame);
  // Takes the lines logged since the last look into the next dump's log, as seen at `frame`.
  void CollectLogLines(std::int64_t frame);
  [[nodiscard]] bool InputOver(std::int64_t frame) const;
  [[nodiscard]] std::optional<engine::Vector2> ElementCentre(std::string_view path) const;

  engine::World& world_;
  RunPlan plan_;
  std::optional<InputScriptPlayer> player_;
  double scriptStart_ = 0;  // unscaled seconds at the start of frame 2
  std::set<std::int64_t> dumped_;
  bool writeFailed_ = false;
  std::vector<FrameLogLine> undumpedLines_;  // since the last dump, with the frame they were seen at
  std::size_t linesSeen_ = 0;
  int errorsBeforeStart_ = 0;
  bool startFailed_ = false;
};

}  // namespace varnhold_app
