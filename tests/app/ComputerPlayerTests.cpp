// The computer player (--bot) run as the executable, as a person or a CI job would run it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "app/BotSkill.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempFolder.h"

namespace varnhold_app {
namespace {

using nlohmann::json;

// The result line as the README documents it: "bot:", the outcome, then each counter's words and
// its number. Empty when the line has another shape.
struct ResultLine {
  // Once ParseResultLine has succeeded this is one of four words: won, died, time-up or
  // unfinished.
  std::string outcome;
  double seconds = 0;
  // Holds seven entries after a successful parse, so the tests index it directly: [5] is rounds
  // and [6] is wins.
  std::vector<long> counters;  // score, kills, shots, hits, damage taken, rounds, wins
};

// Splits the line at white space and compares it word by word with a template of twenty words, in
// which an empty string marks a value to be read. An extra, missing or renamed word gives nullopt,
// so a changed format fails the tests instead of shifting one counter into another's place.
std::optional<ResultLine> ParseResultLine(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  // clang-format off
  const std::vector<std::string> shape = {"bot:", "", "time", "", "s", "score", "", "kills", "", "shots", "",
                                          "hits", "", "damage", "taken", "", "rounds", "", "wins", ""};
  // clang-format on
  if (words.size() != shape.size()) {
    return std::nullopt;
  }
  ResultLine result;
  // The lengths are equal by now, so words[i] exists for each template position. Value words pass
  // here and are checked below.
  for (std::size_t i = 0; i < shape.size(); ++i) {
    if (!shape[i].empty() && words[i] != shape[i]) {
      return std::nullopt;
    }
  }
  result.outcome = words[1];
  const std::set<std::string> outcomes = {"won", "died", "time-up", "unfinished"};
  // The first dot has to stand second from the end: 12.5 has it at index 2 of 4 characters and
  // passes, while 12.50 has it at 2 where 3 is needed and is refused.
  if (!outcomes.contains(result.outcome) || words[3].find('.') != words[3].size() - 2) {
    return std::nullopt;
  }
  result.seconds = std::stod(words[3]);
  // The positions of the counters in the template; "damage taken" is two words, hence the step
  // from 12 to 15. Only digits get through to std::stol, so a minus sign or a fraction is refused.
  for (const std::size_t i : {6u, 8u, 10u, 12u, 15u, 17u, 19u}) {
    if (words[i].find_first_not_of("0123456789") != std::string::npos) {
      return std::nullopt;
    }
    result.counters.push_back(std::stol(words[i]));
  }
  return result;
}

class ComputerPlayerRuns : public ::testing::Test {
 protected:
  // Every run of a test writes to the same output.txt, but the text is handed back in the
  // RunResult, so an earlier run's result survives a later run.
  test::RunResult Run(const std::vector<std::string>& arguments) {
    return test::RunGame(arguments, File("output.txt"));
  }

  [[nodiscard]] std::string File(const std::string& name) const { return (folder_.path() / name).string(); }

  // The lines of `output` that start with "bot:".
  static std::vector<std::string> ResultLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("bot:")) {
        lines.push_back(line);
      }
    }
    return lines;
  }

  // A file that cannot be opened is recorded as a failure and the test goes on. The last argument
  // of parse turns exceptions off, so malformed text gives a discarded value instead of a throw.
  static json ReadJson(const std::string& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    return json::parse(in, nullptr, false);
  }

  // Returns a reference into `dump`, so the caller must keep the dump in a variable for as long as
  // it uses the fields.
  static const json& PanTiltAim(const json& dump) {
    for (const json& object : dump["objects"]) {
      if (object["path"] == "Test Level/Follow Camera") {
        for (const json& component : object["components"]) {
          if (component["type"] == "PanTiltAim") {
            return component["fields"];
          }
        }
      }
    }
    ADD_FAILURE() << "no follow camera aim";
    // Static, because the function returns a reference and a local would be gone by the time the
    // caller reads it.
    static const json none;
    return none;
  }

  test::TempFolder folder_;
};

TEST_F(ComputerPlayerRuns, WinsTheFirstLevelWithinItsTimeAndTheSameSeedPrintsTheSameResultLine) {
  std::vector<std::string> lines;
  // Each run gets its own data folder, so the second cannot start from anything the first one
  // saved.
  for (const std::string data : {"saves1", "saves2"}) {
    const test::RunResult run =
        Run({"--headless", "--bot", "--scene", "2", "--seed", "1", "--data-dir", File(data)});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> found = ResultLines(run.output);
    ASSERT_EQ(found.size(), 1u) << run.output;
    lines.push_back(found.front());
  }
  // Comparing the whole text covers the time and all the counters at once.
  EXPECT_EQ(lines[0], lines[1]);
  const std::optional<ResultLine> result = ParseResultLine(lines[0]);
  ASSERT_TRUE(result) << lines[0];
  EXPECT_EQ(result->outcome, "won") << lines[0];
  EXPECT_LT(result->seconds, 300.0) << "within the level's five minutes";
  EXPECT_EQ(result->counters[5], 1) << "one round";
  EXPECT_EQ(result->counters[6], 1) << "won";
}

TEST_F(ComputerPlayerRuns, WithABoundOnTheRunItRestartsTheLevelFromItsEndingPanelRoundAfterRound) {
  const test::RunResult run = Run(
      {"--headless", "--bot", "--scene", "2", "--seed", "6", "--seconds", "60", "--data-dir", File("saves")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<std::string> lines = ResultLines(run.output);
  ASSERT_EQ(lines.size(), 1u) << run.output;
  const std::optional<ResultLine> result = ParseResultLine(lines.front());
  ASSERT_TRUE(result) << lines.front();
  // Two rounds or more can only come from the level having been started again within the one
  // process.
  EXPECT_GE(result->counters[5], 2) << "rounds: " << lines.front();
  EXPECT_EQ(result->counters[6], result->counters[5]) << "each won: " << lines.front();
  EXPECT_LE(result->seconds, 60.0) << "the run's bound ended it";
}

TEST_F(ComputerPlayerRuns, FightsTheQuarryWithWeaponsItPickedUpAndShowsItsCountersInTheDump) {
  // 2400 frames in 40 seconds is 60 frames a second. The two numbers belong together: the
  // comparison of the dumped result with the printed line needs the dump to fall where the run
  // ends.
  const test::RunResult run =
      Run({"--headless", "--bot", "--scene", "SecondLevel", "--seed", "1", "--seconds", "40", "--data-dir",
           File("saves"), "--dump-state", File("dump.json"), "--at-frame", "2400"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Takes the first dump by value, since the array ReadJson returns is gone after this statement;
  // `bot` then refers into this copy.
  const json dump = ReadJson(File("dump.json"))[0];
  const json& bot = dump["bot"];
  EXPECT_GT(bot["shots"].get<int>(), 0) << bot;
  EXPECT_GT(bot["hits"].get<int>(), 0) << bot;
  EXPECT_LE(bot["hits"].get<int>(), bot["shots"].get<int>()) << bot;
  EXPECT_GT(bot["kills"].get<int>(), 0) << bot;
  EXPECT_EQ(bot["outcome"], "playing");
  const std::vector<std::string> lines = ResultLines(run.output);
  ASSERT_EQ(lines.size(), 1u) << run.output;
  EXPECT_EQ(bot["result"], lines.front()) << "the line as the end of the dumped frame left it";
  const std::optional<ResultLine> result = ParseResultLine(lines.front());
  ASSERT_TRUE(result) << lines.front();
  EXPECT_EQ(result->outcome, "unfinished") << "--seconds ended the run first";
  // Counts VHWeapon components on objects below the player. The slash after "Player" in the path
  // keeps the player object itself out, and weapons elsewhere in the level do not count.
  int carried = 0;
  for (const json& object : dump["objects"]) {
    const std::string path = object["path"];
    const bool onThePlayer = path.find("Test Level/Player/") != std::string::npos;
    for (const json& component : object["components"]) {
      carried += onThePlayer && component["type"] == "VHWeapon" ? 1 : 0;
    }
  }
  EXPECT_GE(carried, 2) << "weapons it picked up from the row beside the start";
}

// Frame by frame, the camera's pan moves by exactly what the recorded "Mouse X" asks for (no
// write of the aim behind the input's back), and no frame asks for more than the turn rate allows.
class ComputerPlayerAim : public ComputerPlayerRuns, public ::testing::WithParamInterface<int> {};

TEST_P(ComputerPlayerAim, TurnsTheCameraOnlyThroughTheLookAxesAndNoFasterThanItsTurnRate) {
  const int framesPerSecond = GetParam();
  const float dt = 1.0f / static_cast<float>(framesPerSecond);
  // At 30 frames a second the dumps are taken at frames 30 and 240, at 60 at frames 60 and 480:
  // seven seconds of play either way.
  const int first = framesPerSecond;  // after the first second, once the level has settled
  const int last = 8 * framesPerSecond;
  const test::RunResult run = Run({"--headless",   "--bot",
                                   "--scene",      "TestLevel",
                                   "--seed",       "3",
                                   "--dt",         std::to_string(dt),
                                   "--frames",     std::to_string(last),
                                   "--data-dir",   File("saves"),
                                   "--record",     File("bot.jsonl"),
                                   "--dump-state", File("dump.json"),
                                   "--at-frame",   std::to_string(first),
                                   "--at-frame",   std::to_string(last)});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json dumps = ReadJson(File("dump.json"));
  const json& start = PanTiltAim(dumps[0]);
  const float sensitivity = start["pan"]["maxSpeed"];
  // The sums below turn input into degrees by multiplying with maxSpeed alone, with no frame time
  // in it, which holds only in this mode.
  ASSERT_EQ(start["pan"]["speedMode"], "PerInputUnit");

  std::ifstream recording(File("bot.jsonl"));
  float turned = 0;
  float mostInOneFrame = 0;
  float travelled = 0;
  for (std::string text; std::getline(recording, text);) {
    const json line = json::parse(text);
    // Lines without a frame number are skipped, and so are frames up to and including `first`,
    // whose turning is already in the first dump's pan value.
    if (!line.contains("frame") || line["frame"].get<int>() <= first) {
      continue;
    }
    // A frame that recorded no input or no axes counts as one with no movement.
    const json axes = line.value("input", json::object()).value("axes", json::object());
    const float pan = axes.value("Mouse X", 0.0f) * sensitivity;
    const float tilt = axes.value("Mouse Y", 0.0f) * start["tilt"]["maxSpeed"].get<float>();
    // `turned` keeps the sign, to predict the final pan; `travelled` adds sizes, so that looking
    // left and then right does not cancel out.
    turned += pan;
    travelled += std::abs(pan);
    mostInOneFrame = std::max({mostInOneFrame, std::abs(pan), std::abs(tilt)});
  }
  // Degrees allowed in one frame. The small factor below leaves room for rounding, as
  // std::to_string passes the frame time with six decimals only.
  const float limit = BotSkill{}.turnRate * dt;
  EXPECT_LE(mostInOneFrame, limit * 1.001f);
  EXPECT_GT(mostInOneFrame, limit * 0.5f) << "it does turn as fast as it may";
  EXPECT_GT(travelled, 30.0f) << "it looked around";
  const float expected = start["pan"]["value"].get<float>() + turned;
  const float actual = PanTiltAim(dumps[1])["pan"]["value"];
  // Angles a full turn apart are the same direction: an actual pan of -170 against an expected 190
  // differs by -360, which std::remainder brings to 0.
  EXPECT_NEAR(std::remainder(actual - expected, 360.0f), 0.0f, 0.05f);
}

// At 60 frames a second the limit for one frame is half of that at 30, so a turn step that ignored
// the frame time could not meet both bounds in both runs.
INSTANTIATE_TEST_SUITE_P(AtThirtyAndSixtyFramesASecond, ComputerPlayerAim, ::testing::Values(30, 60));

}  // namespace
}  // namespace varnhold_app
