/*
 * Carries out a planned run from two hooks in the frame: PollInput shapes the simulated input, and
 * EndFrame records what was taken, gathers log lines, writes a due dump and decides whether to
 * quit. Begin hands over the plan, and the two hooks share its state from then on. The recorder,
 * the player and the dump file are each optional, so a step whose part is absent is skipped.
 */
#include "app/RunDirector.h"

#include "app/ScreenElementCentre.h"
#include "app/StopSignals.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputManager.h"
#include "engine/platform/KeyValueStore.h"

namespace varnhold_app {

void RunDirector::Begin(RunPlan plan) {
  plan_ = std::move(plan);
  errorsBeforeStart_ = engine::Log::ErrorCount();
  // Needs plan_ in place, as it reads the plan's log and dumps. Lines logged before the first
  // frame are marked as frame 0.
  CollectLogLines(0);
  if (plan_.script) {
    player_.emplace(std::move(*plan_.script));
    plan_.script.reset();
  }
}

void RunDirector::PollInput() {
  const std::int64_t frame = world_.clock().frameCount();
  engine::InputSimulation& simulation = world_.System<engine::InputManager>().simulation();
  if (player_) {
    PlayScript(simulation);
  }
  if (plan_.replay) {
    PlayRecording(simulation, frame);
  }
}

void RunDirector::PlayScript(engine::InputSimulation& simulation) {
  const engine::Clock& clock = world_.clock();
  if (clock.frameCount() < kScriptStartFrame) {
    return;
  }
  // The clock's time is taken as the end of the current frame, so its own length is subtracted.
  // With frames of 0.5 s and a time of 2.0 at frame 2, scriptStart_ becomes 1.5; frame 3 then
  // plays script time 2.0 - 1.5 = 0.5.
  const double frameStart = clock.unscaledTime() - clock.unscaledFrameTime();
  if (clock.frameCount() == kScriptStartFrame) {
    scriptStart_ = frameStart;
  }
  player_->Apply(frameStart - scriptStart_, clock.unscaledFrameTime(), simulation,
                 [this](std::string_view path) { return ElementCentre(path); });
}

void RunDirector::PlayRecording(engine::InputSimulation& simulation, std::int64_t frame) {
  const auto& frames = *plan_.replay;
  // Frames count from 1 and the vector from 0: with three recorded frames, frame 3 takes index 2
  // and frame 4 clears the simulation.
  if (frame >= 1 && frame <= static_cast<std::int64_t>(frames.size())) {
    simulation.SetNextFrame(frames[static_cast<std::size_t>(frame - 1)]);
  } else {
    simulation.Clear();
  }
}

std::optional<engine::Vector2> RunDirector::ElementCentre(std::string_view path) const {
  const engine::SceneObject* target = world_.Find(path);
  return target ? ScreenElementCentre::Of(world_, *target) : std::nullopt;
}

void RunDirector::EndFrame() {
  const std::int64_t frame = world_.clock().frameCount();
  // Only errors logged since Begin count. The early return skips recording and dumping, so a dump
  // planned for frame 1 is reported as missed.
  if (frame == 1 && engine::Log::ErrorCount() > errorsBeforeStart_) {
    startFailed_ = true;
    world_.application().quitRequested = true;
    return;
  }
  if (plan_.recorder) {
    Record(frame);
  }
  // Comes after Record and before Dump, so that this frame's dump also holds an error Record has
  // just logged.
  CollectLogLines(frame);
  if (plan_.dumps && plan_.dumpFrames.contains(frame)) {
    Dump(frame);
  }
  // A little slack so that 60 frames of 1/60 s reach one second.
  constexpr double kTimeSlack = 1e-9;  // seconds
  const bool lastFrameReached = plan_.lastFrame && frame >= *plan_.lastFrame;
  const bool lastTimeReached = plan_.lastTime && world_.clock().time() + kTimeSlack >= *plan_.lastTime;
  if (lastFrameReached || lastTimeReached || (plan_.endWithInput && InputOver(frame))) {
    world_.application().quitRequested = true;
  }
  if (const std::optional<std::string> signal = StopSignals::Received()) {
    engine::Log::Info("Run stopped by " + *signal + " after frame " + std::to_string(frame));
    world_.application().quitRequested = true;
  }
}

void RunDirector::Record(std::int64_t frame) {
  const engine::InputFrame& input = world_.System<engine::InputManager>().lastSimulatedFrame();
  if (!plan_.recorder->Write(frame, input)) {
    engine::Log::Error("Recording: cannot write frame " + std::to_string(frame) +
                       "; the recording stops there");
    // Without a recorder EndFrame no longer calls Record, so the error is logged once and the run
    // itself goes on.
    plan_.recorder.reset();
    writeFailed_ = true;
  }
}

void RunDirector::CollectLogLines(std::int64_t frame) {
  if (!plan_.dumps || !plan_.log) {
    return;
  }
  // linesSeen_ is read once, when the loop starts; raising it inside the loop only moves where the
  // next call begins.
  for (engine::LogLine& line : plan_.log->LinesFrom(linesSeen_)) {
    undumpedLines_.push_back({frame, std::move(line)});
    ++linesSeen_;
  }
}

void RunDirector::Dump(std::int64_t frame) {
  const auto& store = world_.System<engine::KeyValueStore>().entries();
  StateDump::Document document = StateDump::Capture(world_, store, undumpedLines_);
  undumpedLines_.clear();
  if (const engine::Result<void> written = plan_.dumps->Add(std::move(document)); !written) {
    engine::Log::Error(written.error());
    writeFailed_ = true;
  }
  // Marked even when the write failed: missedDumpFrames tells of frames not reached, writeFailed_
  // of failed writes.
  dumped_.insert(frame);
}

// Asked at the end of a frame, so a replay of three frames is over at frame 3. With neither script
// nor replay the input is never over, and endWithInput alone does not end the run.
bool RunDirector::InputOver(std::int64_t frame) const {
  if (player_) {
    return player_->finished();
  }
  if (plan_.replay) {
    return frame >= static_cast<std::int64_t>(plan_.replay->size());
  }
  return false;
}

std::vector<std::int64_t> RunDirector::missedDumpFrames() const {
  std::vector<std::int64_t> missed;
  for (const std::int64_t frame : plan_.dumpFrames) {
    if (!dumped_.contains(frame)) {
      missed.push_back(frame);
    }
  }
  return missed;
}

}  // namespace varnhold_app
