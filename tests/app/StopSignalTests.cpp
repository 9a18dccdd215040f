// The game stopped from outside while it plays: by a signal it can answer (a terminal closed,
// Ctrl+C, `kill`, a CI job's time-out), and by one it cannot (a crash, SIGKILL).
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/KeyValueFile.h"
#include "engine/platform/KeyValueStore.h"
#include "tests/app/GameChild.h"
#include "tests/support/TempFolder.h"

namespace varnhold_app {
namespace {

using test::ChildEnding;
using test::GameChild;

// Small frames make the store's timed save (5 s of game time) thousands of frames away, so
// what the store holds at the end was saved by the ending.
constexpr float kFrameTime = 0.0005f;
constexpr int kFramesBeforeTimedSave = 10000;
constexpr int kFramesBeforeTheSignal = 20;  // lines of the recording: its header and frames
constexpr double kPatience = 60;            // seconds; a loaded machine may be slow to start

std::vector<std::string> Lines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) {
      lines.push_back(line);
    }
  }
  return lines;
}

class StoppedRuns : public ::testing::Test {
 protected:
  // The first level, headless, set to play far longer than the test waits.
  GameChild Start() const {
    return GameChild({"--headless", "--scene", "FirstLevel", "--seed", "3", "--seconds", "3600", "--dt",
                      std::to_string(kFrameTime), "--data-dir", File("saves"), "--log", File("log.txt"),
                      "--record", File("run.jsonl")},
                     File("output.txt"));
  }
  // Once the level plays: its recording has reached a few frames.
  void WaitUntilPlaying() const {
    ASSERT_TRUE(test::WaitForLines(File("run.jsonl"), kFramesBeforeTheSignal, kPatience))
        << Lines(File("output.txt")).size() << " lines of output";
  }
  [[nodiscard]] std::string File(const std::string& name) const { return (folder_.path() / name).string(); }

  test::TempFolder folder_;
};

TEST_F(StoppedRuns, AStopSignalEndsTheRunAsClosingTheWindowDoesWithStoreLogAndRecordingWhole) {
  for (const auto& [signal, name] : std::vector<std::pair<int, std::string>>{
           {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}}) {
    SCOPED_TRACE(name);
    for (const char* file : {"saves", "log.txt", "run.jsonl"}) {
      std::filesystem::remove_all(File(file));
    }
    GameChild game = Start();
    WaitUntilPlaying();
    game.Signal(signal);
    const std::optional<ChildEnding> ending = game.Wait(kPatience);
    ASSERT_TRUE(ending) << "the game did not end";
    ASSERT_TRUE(ending->exited) << "killed by signal " << ending->signal;
    EXPECT_EQ(ending->exitCode, 0);

    const std::vector<std::string> log = Lines(File("log.txt"));
    ASSERT_FALSE(log.empty());
    const std::string stopped = "Run stopped by " + name + " after frame ";
    ASSERT_TRUE(log.back().starts_with(stopped)) << log.back();
    const int frame = std::stoi(log.back().substr(stopped.size()));
    EXPECT_LT(frame, kFramesBeforeTimedSave);

    // The recording holds its header and every frame up to the last one, each line whole.
    EXPECT_EQ(Lines(File("run.jsonl")).size(), static_cast<std::size_t>(frame) + 1);
    EXPECT_NE(Lines(File("output.txt")).back().find("frames=" + std::to_string(frame)), std::string::npos)
        << "the headless summary is missing";
    const engine::KeyValueFile::OpenResult store =
        engine::KeyValueFile::Open(std::filesystem::path(File("saves")) / engine::KeyValueStore::kFileName);
    ASSERT_TRUE(store.file) << store.error;
    EXPECT_TRUE(store.values.contains("save")) << "the level's first settings were not saved";
  }
}

TEST_F(StoppedRuns, AKilledGameHasEveryLineItWroteInItsLogFile) {
  GameChild game = Start();
  WaitUntilPlaying();
  game.Signal(SIGKILL);
  const std::optional<ChildEnding> ending = game.Wait(kPatience);
  ASSERT_TRUE(ending);
  ASSERT_EQ(ending->signal, SIGKILL);
  // Standard error is unbuffered, and the log file gets the same lines: all that reached the one
  // must be in the other, but for the one being written at the moment of the kill.
  const std::vector<std::string> printed = Lines(File("output.txt"));
  const std::vector<std::string> logged = Lines(File("log.txt"));
  ASSERT_GE(printed.size(), 2u);
  ASSERT_GE(logged.size() + 1, printed.size());
  for (std::size_t i = 0; i + 1 < printed.size(); ++i) {
    EXPECT_EQ(logged[i], printed[i]) << "line " << i;
  }
}

}  // namespace
}  // namespace varnhold_app
