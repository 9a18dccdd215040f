// A process saving to the store is killed at random moments; the file must then hold the last
// save whole, or the one being made whole, never a mix or a damaged database. The number of
// trials is VARNHOLD_STORE_TRIALS (default 200; scripts/store-trials.sh runs many more).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/KeyValueFile.h"
#include "tests/support/ScratchFolder.h"

namespace engine::testing {
namespace {

int Trials() {
  const char* configured = std::getenv("VARNHOLD_STORE_TRIALS");
  return configured ? std::max(1, std::atoi(configured)) : 200;
}

// The child: saves generation after generation, each in one transaction of three keys that must
// agree, until it is killed. It goes on from the generation the file holds, and says on `ready`
// when the file is open, so that the kills land among the saves.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& file, int ready) {
  KeyValueFile::OpenResult opened = KeyValueFile::Open(file);
  if (!opened.file || ::write(ready, "r", 1) != 1) {
    ::_exit(3);
  }
  const auto found = opened.values.find("generation");
  int generation = found == opened.values.end() ? 0 : std::get<int>(found->second);
  const StoredKeys keys{"generation", "twice", "text"};
  for (;;) {
    ++generation;
    const StoredValues values{
        {"generation", generation}, {"twice", 2 * generation}, {"text", std::to_string(generation)}};
    if (opened.file->Write(values, keys, false)) {
      ::_exit(4);
    }
  }
}

TEST(StoreCrash, AWriterKilledAtAnyMomentLeavesTheOldSaveOrTheNewOneWhole) {
  const ScratchFolder folder;
  const std::filesystem::path file = folder.path() / "store.sqlite";
  std::mt19937 random(12345);
  // A save with its flushes to disk takes milliseconds: the kills fall before, among and after them.
  std::uniform_int_distribution<int> delay(0, 40000);  // microseconds after the file is open
  int lastSeen = 0;
  int trialsThatSaved = 0;
  const int trials = Trials();
  for (int trial = 0; trial < trials; ++trial) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SaveUntilKilled(file, ready[1]);
    }
    char signal = 0;
    const bool opened = ::read(ready[0], &signal, 1) == 1;
    ::close(ready[0]);
    ::close(ready[1]);
    if (opened) {
      ::usleep(static_cast<useconds_t>(delay(random)));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial << ": the writer stopped by itself, status "
                                     << WEXITSTATUS(status);

    KeyValueFile::OpenResult reopened = KeyValueFile::Open(file);
    ASSERT_TRUE(reopened.file) << "trial " << trial << ": " << reopened.error;
    const StoredValues& values = reopened.values;
    if (values.empty()) {
      ASSERT_EQ(lastSeen, 0) << "trial " << trial << ": the saves are gone";
      continue;
    }
    const int generation = std::get<int>(values.at("generation"));
    EXPECT_GE(generation, lastSeen) << "trial " << trial << ": an older save came back";
    EXPECT_EQ(std::get<int>(values.at("twice")), 2 * generation) << "trial " << trial;
    ASSERT_EQ(std::get<std::string>(values.at("text")), std::to_string(generation)) << "trial " << trial;
    trialsThatSaved += generation > lastSeen ? 1 : 0;
    lastSeen = generation;
  }
  EXPECT_GT(trialsThatSaved, trials / 10) << "the writer was mostly killed before it saved anything";
}

}  // namespace
}  // namespace engine::testing
