// The `varnhold` executable run as a player or a CI job would run it: scripted, recorded,
// replayed and dumped, on a small yard of its own (tests/app/fixtures/yard).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/RunHeader.h"
#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"
#include "tests/app/GameProcess.h"
#include "tests/platform/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace varnhold_app {
namespace {

using nlohmann::json;

// Relative paths, like those to content/ and docs/ further down, so the tests have to be started
// from the folder that contains tests/.
const std::filesystem::path kYard = "tests/app/fixtures/yard";
const std::filesystem::path kYardScript = "tests/app/fixtures/Yard.txt";

using test::RunResult;

// GoogleTest builds a new fixture for each test, so tests do not share a folder, but the runs
// inside one test do. Where an earlier run's saves could change a later run, the test gives them
// separate folders or deletes them in between. In these tests exit code 0 stands for a clean run,
// and 2 for a run refused before it plays.
class GameRuns : public ::testing::Test {
 protected:
  // The runs of a test all name the same output.txt, so use the returned RunResult and not that
  // file to look at an earlier run. An environment entry is either NAME=value or, with a leading
  // minus as in -DISPLAY, a variable to leave unset.
  RunResult Run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
    return test::RunGame(arguments, File("output.txt"), environment);
  }

  [[nodiscard]] std::string File(const std::string& name) const { return (folder_.path() / name).string(); }

  // The header of a recording of the yard, made on other content.
  static json ReplayHeader() {
    // The content hash x matches no real content, so a replay of this header warns but may still
    // play. Callers change the store or append frame lines before writing it out.
    return {{"recording", 1}, {"engineVersion", "0.1.0"}, {"contentHash", "x"}, {"scene", "Yard"},
            {"seed", 1},      {"frameTime", 0.02},        {"input", ""},        {"store", json::object()}};
  }

  // With exceptions switched off, malformed text gives a discarded json value and not a throw, so
  // a caller that goes on to index the result should first check its size or kind.
  static json ReadJson(const std::string& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    return json::parse(in, nullptr, false);
  }

  // Returns a reference into the dump, which must outlive it. A path that is not found records a
  // failure and gives a static null, so the reference stays valid; subscripting that null by name
  // then throws, which ends the test. Where absence is the expected result, count the matches
  // instead of calling this.
  static const json& ObjectAt(const json& dump, const std::string& path) {
    for (const json& object : dump["objects"]) {
      if (object["path"] == path) {
        return object;
      }
    }
    ADD_FAILURE() << "no object " << path;
    static const json none;
    return none;
  }

  // Takes the first component of the given type, so a second one of the same type on an object is
  // not reachable this way. A miss is handled as in ObjectAt.
  static const json& Fields(const json& object, const std::string& type) {
    for (const json& component : object["components"]) {
      if (component["type"] == type) {
        return component["fields"];
      }
    }
    ADD_FAILURE() << "no " << type;
    static const json none;
    return none;
  }

  // Where two dumps first differ, as JSON patch operations; empty when they are equal.
  static std::string Difference(const json& expected, const json& actual) {
    // The comparison has no tolerance. If the second dump had frame 41 where 40 was expected, the
    // text would be [{"op":"replace","path":"/1/clock/frame","value":41}]. Callers compare the
    // text with an empty string, so a failure prints the operations; the cut at 600 characters
    // keeps that readable when much has changed.
    const json patch = json::diff(expected, actual);
    return patch.empty() ? "" : patch.dump().substr(0, 600);
  }

  test::TempFolder folder_;
};

// One scripted run is recorded and then replayed twice from the same file. The second replay shows
// that the first left the recording usable and that the match was not a single lucky one.
TEST_F(GameRuns, ARecordedScriptedRunReplaysToTheSameStateTwice) {
  // The player's saves as the original run finds them; replays start from the recorded copy.
  {
    // The save file is made with the engine's own store, in a scope that ends before the game
    // process opens the same folder.
    engine::World world;
    engine::KeyValueStore& store = world.System<engine::KeyValueStore>();
    store.Open(File("saves"));
    store.SetInt("HighScore", 42);
    ASSERT_TRUE(store.Save());
  }
  // The order matters below: the dumps come back as a list, so index 0 is frame 30, index 1 is
  // frame 40 and index 2 is frame 70.
  const std::vector<std::string> dumpFrames = {"--at-frame", "30", "--at-frame", "40", "--at-frame", "70"};
  // Puts the shared flags before a run's own and the dump frames after them, so that the three
  // runs differ just in where their input and saves come from.
  auto arguments = [&](std::vector<std::string> own) {
    own.insert(own.begin(), {"--headless", "--content", kYard.string(), "--seed", "11"});
    own.insert(own.end(), dumpFrames.begin(), dumpFrames.end());
    return own;
  };

  const RunResult original =
      Run(arguments({"--input-script", kYardScript.string(), "--data-dir", File("saves"), "--record",
                     File("run.jsonl"), "--dump-state", File("original.json")}));
  ASSERT_EQ(original.exitCode, 0) << original.output;
  EXPECT_NE(original.output.find("varnhold: frames=70 "), std::string::npos) << original.output;
  // No --data-dir is given to the replays. The HighScore of 42 in their dumps has to come from the
  // store saved in the recording's header.
  const RunResult first = Run(arguments({"--replay", File("run.jsonl"), "--dump-state", File("first.json")}));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const RunResult second =
      Run(arguments({"--replay", File("run.jsonl"), "--dump-state", File("second.json")}));
  ASSERT_EQ(second.exitCode, 0) << second.output;

  const json expected = ReadJson(File("original.json"));
  // One dump for each --at-frame; the indexes used below depend on it.
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(Difference(expected, ReadJson(File("first.json"))), "");
  EXPECT_EQ(Difference(expected, ReadJson(File("second.json"))), "");

  // The run did what the script says, so equal dumps mean something.
  const json& dragging = expected[1];
  const json& end = expected[2];
  EXPECT_EQ(dragging["clock"]["frame"], 40);
  // At frame 40 the script is in the middle of dragging the stick, so the knob is off its centre
  // by 80 along x. By frame 70 it has been let go and is back at zero.
  EXPECT_EQ(Fields(ObjectAt(dragging, "Canvas/Stick/Knob"), "UiRect")["anchorOffset"], json({80.0, 0.0}));
  EXPECT_EQ(Fields(ObjectAt(end, "Canvas/Stick/Knob"), "UiRect")["anchorOffset"], json({0.0, 0.0}));
  EXPECT_EQ(Fields(ObjectAt(end, "Canvas/Lights"), "Toggle")["isOn"], true);
  EXPECT_NEAR(Fields(ObjectAt(end, "Rig"), "PanTiltAim")["pan"]["value"].get<double>(), 150, 1);
  EXPECT_LT(ObjectAt(end, "Crate")["position"][1].get<double>(), 1.0) << "the crate fell";
  // Compared as a whole object, so an extra key in the store would fail as well as a changed
  // score.
  EXPECT_EQ(end["store"], json({{"HighScore", 42}}));
}

// The same level is walked once with pc input and once with mobile input, each with a script for
// that kind of input. Every walk is recorded, replayed and compared, and then checked for having
// really moved the player.
TEST_F(GameRuns, TheExampleWalksMoveThePlayerOfTheFirstLevelAndReplayExactly) {
  struct Case {
    const char* script;
    const char* input;
  };
  const Case cases[] = {{"content/scripts/WalkAround.txt", "pc"},
                        {"content/scripts/TouchWalk.txt", "mobile"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // The empty string at index 4 is the place for the dump's file name, filled in by the lambda
    // below. Adding or moving a flag in front of it means changing that index too.
    const std::vector<std::string> common = {"--headless", "--scene",    "TestLevel", "--dump-state",
                                             "",           "--at-frame", "1",         "--at-frame",
                                             "150",        "--at-frame", "400"};
    auto arguments = [&](const std::string& dump, std::vector<std::string> own) {
      std::vector<std::string> all = common;
      all[4] = File(dump);
      all.insert(all.end(), own.begin(), own.end());
      return all;
    };
    const RunResult walked =
        Run(arguments("walked.json", {"--input", c.input, "--input-script", c.script, "--data-dir",
                                      File("saves"), "--record", File("walk.jsonl")}));
    ASSERT_EQ(walked.exitCode, 0) << walked.output;
    // The replay is told neither --input nor --data-dir; what the walk used of them has to come
    // out of the recording.
    const RunResult replayed = Run(arguments("replayed.json", {"--replay", File("walk.jsonl")}));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;

    const json dumps = ReadJson(File("walked.json"));
    EXPECT_EQ(Difference(dumps, ReadJson(File("replayed.json"))), "");
    // A position is [x, y, z] with y pointing up. The dumps at indexes 0, 1 and 2 are those of
    // frames 1, 150 and 400.
    const json& start = ObjectAt(dumps[0], "Test Level/Player")["position"];
    const json& jumping = ObjectAt(dumps[1], "Test Level/Player")["position"];
    const json& later = ObjectAt(dumps[2], "Test Level/Player")["position"];
    EXPECT_GT(jumping[1].get<double>(), start[1].get<double>() + 0.3) << "off the ground at frame 150";
    const double dx = later[0].get<double>() - start[0].get<double>();
    const double dz = later[2].get<double>() - start[2].get<double>();
    // Distance over the ground, leaving out y so that a jump does not count as walking: dx = 3 and
    // dz = 1 give about 3.16, which passes.
    EXPECT_GT(std::hypot(dx, dz), 3.0) << "walked away from the start";
    const json& camera = Fields(ObjectAt(dumps[2], "Test Level/Follow Camera"), "PanTiltAim");
    EXPECT_GT(std::abs(camera["pan"]["value"].get<double>()), 45) << "the camera turned";
    // The next case uses the same folder name, and must not start with the saves that this walk
    // left behind.
    std::filesystem::remove_all(File("saves"));
  }
}

// The example runs of docs/examples, replayed by this build on this content, end in the dumps
// written beside them; the levels' runs fight (someone scores). When a change of content or code
// moves them, scripts/record-examples.sh records them afresh.
TEST_F(GameRuns, TheExampleRunsInTheDocsReplayToTheDumpsBesideThem) {
  // Each name stands for a pair of files, a recording and its expected dump. A new example needs
  // both, and it is held to the fight checks below unless it is excluded there.
  for (const char* example : {"WalkAround", "FirstLevel", "SecondLevel", "ThirdLevel", "ThirdLevelByHand"}) {
    SCOPED_TRACE(example);
    const std::string base = std::string("docs/examples/") + example;
    const json expected = ReadJson(base + ".dump.json");
    // Guards the calls to back() below, which need at least one dump, and stops at once if the
    // expected file is missing or is not a list.
    ASSERT_TRUE(expected.is_array() && !expected.empty());
    std::vector<std::string> arguments = {"--headless", "--replay", base + ".recording.jsonl", "--dump-state",
                                          File("replayed.json")};
    for (const json& dump : expected) {
      // The frames to dump are read from the expected file, so an example can be recorded with
      // other frames without a change here.
      arguments.insert(arguments.end(), {"--at-frame", std::to_string(dump["clock"]["frame"].get<int>())});
    }
    const RunResult replayed = Run(arguments);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(Difference(expected, ReadJson(File("replayed.json"))), "")
        << "run scripts/record-examples.sh if the change that moved it is meant";
    // The short fights; the walk fights nothing, and the foundry played to its end takes longer.
    if (std::string(example) != "WalkAround" && std::string(example) != "ThirdLevelByHand") {
      // Game time of the last dump, in seconds: a short fight must last from 20 to 40 of them,
      // both ends included.
      const double seconds = expected.back()["clock"]["gameTime"].get<double>();
      EXPECT_GE(seconds, 20);
      EXPECT_LE(seconds, 40);
      // Stays 0 if the scene has no GameManagerScore component, so a missing component fails the
      // check below just as a run without points does.
      int score = 0;
      for (const json& object : expected.back()["objects"]) {
        for (const json& component : object["components"]) {
          if (component["type"] == "GameManagerScore") {
            score = component["fields"]["score"].get<int>();
          }
        }
      }
      EXPECT_GT(score, 0) << "the run kills an enemy";
    }
  }
}

// The foundry's by-hand run played from its input script, not its recording, so that a change of
// code or content that would lose it shows here and not first as a dump that no longer matches.
TEST_F(GameRuns, TheFoundryPlayedByHandIsWonWithAllTwentyDefeated) {
  // The last frame is taken from the stored dump, so this run is examined at the same moment as
  // the example, even after the example is recorded anew with another length.
  const int lastFrame =
      ReadJson("docs/examples/ThirdLevelByHand.dump.json").back()["clock"]["frame"].get<int>();
  // The seed is fixed because the input was made for one particular course of the fight; with
  // other random numbers the same key presses could meet the enemies elsewhere.
  const RunResult played =
      Run({"--headless", "--scene", "ThirdLevel", "--seed", "1", "--data-dir", File("saves"),
           "--input-script", "content/scripts/ThirdLevelByHand.txt", "--dump-state", File("played.json"),
           "--at-frame", std::to_string(lastFrame)});
  ASSERT_EQ(played.exitCode, 0) << played.output;
  // A count such as errors=10 does not contain this text, so the search accepts just a count that
  // begins with 0.
  EXPECT_NE(played.output.find(" errors=0"), std::string::npos) << played.output;
  const json end = ReadJson(File("played.json")).back();
  EXPECT_EQ(Fields(ObjectAt(end, "ThirdLevel/Goal"), "LevelGoal")["isCompleted"], true);
  // The goal's own flag is not taken as proof alone: the quota must show 20 defeated with 0
  // remaining, and the player must still be alive at the end.
  const json& quota = Fields(ObjectAt(end, "ThirdLevel/Goal"), "EnemyQuota");
  EXPECT_EQ(quota["defeated"], 20);
  EXPECT_EQ(quota["remaining"], 0);
  EXPECT_EQ(Fields(ObjectAt(end, "ThirdLevel/Test Level/Player"), "PlayerHealth")["_isdead"], false);
}

TEST_F(GameRuns, TheFirstPersonTourCrouchesThroughTheCrawlwayUpOntoThePlatformAndDumpsTheMover) {
  const RunResult toured = Run({"--headless", "--scene", "FirstPersonYard", "--input-script",
                                "content/scripts/FirstPersonTour.txt", "--data-dir", File("saves"),
                                "--dump-state", File("tour.json"), "--at-frame", "380", "--at-frame", "850"});
  ASSERT_EQ(toured.exitCode, 0) << toured.output;
  const json dumps = ReadJson(File("tour.json"));
  // The first dump is frame 380, inside the crawlway, and the second is frame 850, after the
  // climb. The bounds on x and z place the player within the passage, so that the crouch checks
  // below speak of the right spot.
  const json& crawling = ObjectAt(dumps[0], "First Person Yard/Player");
  EXPECT_NEAR(crawling["position"][0].get<double>(), -6, 0.2);
  EXPECT_GT(crawling["position"][2].get<double>(), 6.5) << "inside the crawlway";
  EXPECT_LT(crawling["position"][2].get<double>(), 11.5);
  const json& mover = Fields(crawling, "Movement");
  EXPECT_EQ(mover["moveMode"], "Crouch") << "C is let go of by then; the roof keeps it down";
  // Heights and speed are compared with the mover's own crouchHeight and crouchSpeed and not with
  // fixed numbers, so tuning those values in content does not break the test.
  EXPECT_EQ(mover["newHeight"], mover["crouchHeight"]);
  EXPECT_EQ(Fields(crawling, "CharacterController")["height"], mover["crouchHeight"]);
  EXPECT_NEAR(mover["speed"].get<double>(), mover["crouchSpeed"].get<double>(), 0.01);
  EXPECT_EQ(mover["newVectorCheckCrouch"].size(), 4u);
  // A reference to another component is dumped as the path of the object that holds it, here the
  // player itself.
  EXPECT_EQ(mover["charController"], "First Person Yard/Player");
  for (const char* working : {"deltaX", "deltaZ", "rotationX", "rotationY", "movement"}) {
    // Asks with contains() because subscripting a const json object needs the key to exist; an
    // absent one is not created as null.
    EXPECT_TRUE(mover.contains(working)) << working;
  }

  const json& onPlatform = ObjectAt(dumps[1], "First Person Yard/Player");
  // The platform is judged by height alone, y between 1.4 and 1.6; back in the open, the mover
  // must also have returned from Crouch to Walk.
  EXPECT_NEAR(onPlatform["position"][1].get<double>(), 1.5, 0.1) << "up the steep ramp";
  EXPECT_EQ(Fields(onPlatform, "Movement")["moveMode"], "Walk");
}

// The first level walked by the example script: the dump shows the motor's, the animator's and the
// context's run-time values, not only what content set.
TEST_F(GameRuns, ADumpOfTheFirstLevelShowsThePlayersWorkingValues) {
  const RunResult walked = Run({"--headless", "--scene", "FirstLevel", "--seed", "1", "--data-dir",
                                File("saves"), "--input-script", "content/scripts/WalkAround.txt",
                                "--dump-state", File("dump.json"), "--at-frame", "100", "--at-frame", "135"});
  ASSERT_EQ(walked.exitCode, 0) << walked.output;
  const json dumps = ReadJson(File("dump.json"));
  ASSERT_EQ(dumps.size(), 2u);
  // Finds the player by its controller component and not by its path, so the object may be renamed
  // or moved in the scene. The written return type makes this a reference into the dump; without
  // it the lambda would return a copy.
  const auto player = [](const json& dump) -> const json& {
    for (const json& object : dump["objects"]) {
      for (const json& component : object["components"]) {
        if (component["type"] == "VHThirdPersonController") {
          return object;
        }
      }
    }
    ADD_FAILURE() << "no player";
    static const json none;
    return none;
  };
  // Frame 100 falls in the walk and frame 135 in the jump, and the two halves of the test below
  // rely on that timing in the script.
  const json& walking = player(dumps[0]);
  const json& jumping = player(dumps[1]);
  EXPECT_EQ(dumps[0]["activeScene"], "FirstLevel");

  const json& context = Fields(walking, "VHThirdPersonController")["_context"];
  EXPECT_NEAR(context["Speed"].get<double>(), 1, 1e-6) << "walking at full stick";
  EXPECT_EQ(context["_controller"], walking["path"]) << "a reference is its target's path";
  const json& parameters = Fields(walking, "Animator")["parameters"];
  EXPECT_EQ(parameters["Ver"]["kind"], "Float");
  EXPECT_GT(parameters["Ver"]["value"].get<double>(), 0.5);
  // The whole parameter is compared, so an extra member would fail too. Walking straight ahead
  // leaves the sideways value at exactly 0.
  EXPECT_EQ(parameters["Hor"], json({{"kind", "Float"}, {"value", 0.0}}));
  EXPECT_EQ(parameters["Jump"], json({{"kind", "Trigger"}, {"value", false}}));
  const json& baseLayer = Fields(walking, "Animator")["layers"][0];
  // Which state is playing is left open; the check is that the layer names one and gives a time
  // that is not negative.
  EXPECT_TRUE(baseLayer["state"].is_string()) << baseLayer;
  EXPECT_GE(baseLayer["normalisedTime"].get<double>(), 0);

  const json& motor = Fields(jumping, "VHCharacterController");
  // The jump is checked in three places that must agree: the motor's grounded flag, its measured
  // distance to the ground and the parameter handed to the animator. A motor that left the ground
  // without telling the animator would fail on the last of them.
  EXPECT_EQ(motor["_isGrounded"], false) << "in the air at frame 135";
  EXPECT_GT(motor["_groundDistance"].get<double>(), 0.05);
  EXPECT_EQ(Fields(jumping, "Animator")["parameters"]["IsGrounded"]["value"], false);
}

// The armed run of content/scripts: pick-ups, a burst, a reload, the three other weapons into
// their holsters, then a switch through every holster, a pistol shot and a knife swing. Seeded:
// the first level's enemies are about while it runs, and a clock seed would let them differ.
TEST_F(GameRuns, TheArmedRunCarriesAllFourWeaponsAndReplaysExactly) {
  // Index 4 is again the empty place for the dump's file name. Frame 230 lies after the burst and
  // before the reload, and frame 1320 after the last action of the script.
  const std::vector<std::string> common = {"--headless", "--scene", "FirstLevel", "--dump-state", "",
                                           "--at-frame", "230",     "--at-frame", "1320"};
  auto arguments = [&](const std::string& dump, std::vector<std::string> own) {
    std::vector<std::string> all = common;
    all[4] = File(dump);
    all.insert(all.end(), own.begin(), own.end());
    return all;
  };
  // The recorded run is seeded explicitly, while the replay gets no --seed and has to take it from
  // the recording.
  const RunResult armed =
      Run(arguments("armed.json", {"--input-script", "content/scripts/ArmedRun.txt", "--seed", "1",
                                   "--data-dir", File("saves"), "--record", File("armed.jsonl")}));
  ASSERT_EQ(armed.exitCode, 0) << armed.output;
  const RunResult replayed = Run(arguments("replayed.json", {"--replay", File("armed.jsonl")}));
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  const json dumps = ReadJson(File("armed.json"));
  EXPECT_EQ(Difference(dumps, ReadJson(File("replayed.json"))), "");

  // Weapons are looked up by full path, so finding one also proves where it is carried: in the
  // hand or in a particular holster. A weapon in the wrong place is reported by ObjectAt as a
  // missing object.
  const std::string player = "FirstLevel/Test Level/Player/Hips/";
  const std::string hand = player + "Spine/Chest/RightUpperArm/RightLowerArm/RightHand/RightHandRef/";
  // Kept for the inventory check at the end, which needs the number of rounds left before the
  // reload.
  const int afterBurst = Fields(ObjectAt(dumps[0], hand + "Kestrel Rifle"), "VHWeapon")["_currentAmmo"];
  EXPECT_LT(afterBurst, 30) << "the burst spent rounds";
  const json& end = dumps[1];
  EXPECT_EQ(Fields(ObjectAt(end, hand + "Kestrel Rifle"), "VHWeapon")["_currentAmmo"], 30) << "reloaded";
  EXPECT_EQ(Fields(ObjectAt(end, player + "Spine/PrimarySlot2/Warden Rifle"), "VHWeapon")["WeaponSlot"],
            "Second");
  EXPECT_EQ(
      Fields(ObjectAt(end, player + "LeftUpperLeg/SecondarySlot/Sparrow Pistol"), "VHWeapon")["_currentAmmo"],
      11)
      << "one pistol shot";
  (void)ObjectAt(end, player + "Spine/MeleeSlot/Field Knife");
  const json& context =
      Fields(ObjectAt(end, "FirstLevel/Test Level/Player"), "VHThirdPersonController")["_context"];
  // The reload takes from the inventory what the burst spent. If 22 of 30 rounds were left, it
  // takes 8, and the can's 30 less 8 is 22 again. The amount still carried therefore equals
  // afterBurst, whatever the length of the burst.
  EXPECT_EQ(context["_inventory"], json::parse(R"([{"ItemName": "Rifle Rounds", "ItemAmount": )" +
                                               std::to_string(afterBurst) + "}]"))
      << "the can's 30 rounds less the burst the reload put back";
  // After the switch through the holsters the rifle is back in hand, so the current weapon is
  // given by its path under the hand.
  EXPECT_EQ(context["CurrentWeapon"], hand + "Kestrel Rifle");
}

// Four runs: seed 5 recorded, seed 5 again, seed 6, and a replay of the first. The first two must
// match completely, the third must end elsewhere, and the replay must match once the computer
// player's own section is taken out.
TEST_F(GameRuns, TheComputerPlayerWalksTheFirstLevelTheSameWayForTheSameSeedAndItsRunReplays) {
  // The game runs at 60 frames a second here, so 12 seconds end with frame 720, the second dump.
  auto run = [&](const std::string& dump, std::vector<std::string> own) {
    std::vector<std::string> all = {"--headless", "--scene",      "TestLevel", "--seconds",
                                    "12",         "--dump-state", File(dump),  "--at-frame",
                                    "1",          "--at-frame",   "720"};
    all.insert(all.end(), own.begin(), own.end());
    return Run(all);
  };
  // Each run keeps its saves apart, so that no run finds what an earlier one stored.
  ASSERT_EQ(
      run("first.json", {"--bot", "--seed", "5", "--data-dir", File("saves1"), "--record", File("bot.jsonl")})
          .exitCode,
      0);
  ASSERT_EQ(run("again.json", {"--bot", "--seed", "5", "--data-dir", File("saves2")}).exitCode, 0);
  ASSERT_EQ(run("other.json", {"--bot", "--seed", "6", "--data-dir", File("saves3")}).exitCode, 0);
  ASSERT_EQ(run("replayed.json", {"--replay", File("bot.jsonl")}).exitCode, 0);

  const json first = ReadJson(File("first.json"));
  EXPECT_EQ(Difference(first, ReadJson(File("again.json"))), "");
  json world = first;  // the replay has no computer player to describe
  // Works on a copy, because first is still needed whole for the positions below. Erasing a key
  // that is absent does nothing.
  for (json& dump : world) {
    dump.erase("bot");
  }
  EXPECT_EQ(Difference(world, ReadJson(File("replayed.json"))), "");
  const json& start = ObjectAt(first[0], "Test Level/Player")["position"];
  const json& end = ObjectAt(first[1], "Test Level/Player")["position"];
  // Measured over x and z, so height gained or lost on the way does not count towards the 5 units.
  EXPECT_GT(std::hypot(end[0].get<double>() - start[0].get<double>(),
                       end[2].get<double>() - start[2].get<double>()),
            5.0)
      << "the computer player walked";
  // The dump read here is a temporary, and the reference from ObjectAt points into it. That holds
  // because the comparison finishes within the same statement; storing the reference in a variable
  // would leave it dangling.
  EXPECT_NE(ObjectAt(ReadJson(File("other.json"))[1], "Test Level/Player")["position"], end)
      << "another seed, another walk";
}

TEST_F(GameRuns, AReplayTakesSceneSeedAndFrameTimeFromItsHeaderUnlessTold) {
  // Scene and frame time are chosen to differ from the yard's defaults. If the replay ignored its
  // header, it would show up as another scene or another clock.
  const RunResult recorded =
      Run({"--headless", "--content", kYard.string(), "--scene", "Other", "--dt", "0.02", "--frames", "10",
           "--data-dir", File("saves"), "--record", File("run.jsonl")});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;

  const RunResult replayed = Run({"--headless", "--content", kYard.string(), "--replay", File("run.jsonl"),
                                  "--dump-state", File("same.json"), "--at-frame", "10"});
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  const json same = ReadJson(File("same.json"))[0];
  EXPECT_EQ(same["activeScene"], "Other");
  // Ten frames of 0.02 seconds give 0.2. The overridden run below plays the same ten frames at
  // 0.01 and so ends at 0.1.
  EXPECT_NEAR(same["clock"]["gameTime"].get<double>(), 0.2, 1e-6);

  // Flags on the command line win over the header: the same recording is played in another scene
  // with half the frame time. It still exits with 0, so such a mismatch is allowed.
  const RunResult overridden =
      Run({"--headless", "--content", kYard.string(), "--replay", File("run.jsonl"), "--scene", "Yard",
           "--dt", "0.01", "--dump-state", File("other.json"), "--at-frame", "10"});
  ASSERT_EQ(overridden.exitCode, 0) << overridden.output;
  const json other = ReadJson(File("other.json"))[0];
  EXPECT_EQ(other["activeScene"], "Yard");
  EXPECT_NEAR(other["clock"]["gameTime"].get<double>(), 0.1, 1e-6);
}

TEST_F(GameRuns, TheFrontEndTourPlaysFromTheMainMenuToQuitAndReplaysExactly) {
  // The main menu's connectivity check waits for a probe that answers.
  const engine::testing::LoopbackServer probe;
  // Both runs get the same probe address, so the server above has to live until the replay is
  // finished. As before, index 4 holds the place for the dump's file name.
  const std::vector<std::string> common = {
      "--headless", "--seconds", "48",         "--dump-state", "",        "--at-frame",       "400",
      "--at-frame", "1800",      "--at-frame", "2250",         "--probe", probe.Url("/hello")};
  auto arguments = [&](const std::string& dump, std::vector<std::string> own) {
    std::vector<std::string> all = common;
    all[4] = File(dump);
    all.insert(all.end(), own.begin(), own.end());
    return all;
  };
  const RunResult toured =
      Run(arguments("toured.json", {"--input-script", "content/scripts/FrontEndTour.txt", "--data-dir",
                                    File("saves"), "--record", File("tour.jsonl")}));
  ASSERT_EQ(toured.exitCode, 0) << toured.output;
  const RunResult replayed = Run(arguments("replayed.json", {"--replay", File("tour.jsonl")}));
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  const json dumps = ReadJson(File("toured.json"));
  EXPECT_EQ(Difference(dumps, ReadJson(File("replayed.json"))), "");

  // The menu playing after the check, the quality chosen there, the level reached with the
  // rewarded pick-up and paused with the shadows off, the restart played without a second
  // pick-up, and the quit: equal dumps mean the tour really went there.
  ASSERT_EQ(dumps.size(), 3u);
  // Index 0 is frame 400 in the main menu, index 1 is frame 1800 in the paused level, and index 2
  // is frame 2250 after the restart.
  EXPECT_EQ(dumps[0]["activeScene"], "MainMenu");
  EXPECT_EQ(dumps[0]["clock"]["timeScale"], 1.0);
  // The key is spelled this way in the game's store; correcting it here alone would look up a
  // value that does not exist.
  EXPECT_EQ(dumps[1]["store"]["Toggel"], 2);
  EXPECT_EQ(dumps[1]["services"]["ads"]["impressions"][0]["rewarded"], true);
  EXPECT_EQ(ObjectAt(dumps[1], "Reward Health Pick-up")["activeFlag"], true);
  // Counted by hand because the pick-up is expected to be absent, and ObjectAt would record that
  // as a failure.
  EXPECT_EQ(std::count_if(dumps[2]["objects"].begin(), dumps[2]["objects"].end(),
                          [](const json& object) { return object["path"] == "Reward Health Pick-up"; }),
            0);
  EXPECT_EQ(dumps[1]["activeScene"], "FirstLevel");
  // Pausing is visible in two places, a time scale of 0 and the menu's own flag. After the restart
  // the time scale must be 1 again and the pause panel hidden.
  EXPECT_EQ(dumps[1]["clock"]["timeScale"], 0.0);
  EXPECT_EQ(Fields(ObjectAt(dumps[1], "FirstLevel/Test Level"), "SettingsMenu")["paused"], true);
  EXPECT_EQ(dumps[1]["store"]["ST"], 1);
  EXPECT_EQ(dumps[2]["activeScene"], "FirstLevel");
  EXPECT_EQ(dumps[2]["clock"]["timeScale"], 1.0);
  EXPECT_EQ(ObjectAt(dumps[2], "FirstLevel/Test Level/Menus/Pause Panel")["activeFlag"], false);
  // Each dump's log holds the lines since the one before; together they are the whole log.
  std::ptrdiff_t loadsDone = 0;
  // A finished load logs a line whose text is exactly 1. The dumps' logs do not overlap, so adding
  // up the counts neither misses nor repeats a load made before the last dump.
  for (const json& dump : dumps) {
    loadsDone += std::count_if(dump["log"].begin(), dump["log"].end(),
                               [](const json& line) { return line["text"] == "1"; });
  }
  EXPECT_EQ(loadsDone, 3) << "to the level select, into the level, and the restart";
  EXPECT_NE(toured.output.find("\nQuit\n"), std::string::npos) << "the quit ended the run";
  // 48 seconds at 60 frames each would be 2880 frames. Any other count, together with the Quit
  // line, means the quit ended the run and not the time limit.
  EXPECT_EQ(toured.output.find("frames=2880"), std::string::npos) << "the run ended before --seconds 48";
}

TEST_F(GameRuns, AReplayWarnsWhenTheContentOrTheEngineDiffers) {
  // Works on a copy of the yard, because a scene file is overwritten below and the fixture must
  // stay as it is for the other tests.
  const std::filesystem::path content = folder_.path() / "content";
  std::filesystem::copy(kYard, content, std::filesystem::copy_options::recursive);
  const RunResult recorded = Run({"--headless", "--content", content.string(), "--frames", "5", "--data-dir",
                                  File("saves"), "--record", File("run.jsonl")});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;

  // The control for the two warnings that follow: with content and engine unchanged, the replay
  // must print no warning at all.
  const RunResult unchanged =
      Run({"--headless", "--content", content.string(), "--replay", File("run.jsonl")});
  EXPECT_EQ(unchanged.exitCode, 0) << unchanged.output;
  EXPECT_EQ(unchanged.output.find("Warning"), std::string::npos) << unchanged.output;

  // The edited scene is not the one being played, which is Yard. The warning still has to come, so
  // the content hash must cover files that the run itself does not use.
  std::ofstream(content / "scenes/Other.json", std::ios::trunc) << R"({"objects": []})";
  const RunResult edited = Run({"--headless", "--content", content.string(), "--replay", File("run.jsonl")});
  EXPECT_EQ(edited.exitCode, 0) << edited.output;
  EXPECT_NE(edited.output.find("recorded with content "), std::string::npos) << edited.output;

  // Splits the recording after its header line and copies the frame lines unchanged, so the new
  // file differs from the old one just in the header.
  std::ifstream in(File("run.jsonl"));
  std::string header;
  std::getline(in, header);
  std::ostringstream frames;
  frames << in.rdbuf();
  json older = json::parse(header);
  older["engineVersion"] = "0.0.1";
  std::ofstream(File("older.jsonl")) << older.dump() << '\n' << frames.str();
  const RunResult olderEngine =
      Run({"--headless", "--content", content.string(), "--replay", File("older.jsonl")});
  EXPECT_EQ(olderEngine.exitCode, 0) << olderEngine.output;
  // The content is still the edited one at this point, so a content warning may appear beside this
  // one; the check looks for the engine's message alone. Neither difference stops the replay.
  EXPECT_NE(olderEngine.output.find("recorded with engine 0.0.1, running on "), std::string::npos)
      << olderEngine.output;
}

TEST_F(GameRuns, AMalformedScriptStopsTheRunBeforeItStartsWithItsLine) {
  struct Case {
    const char* script;
    const char* expected;
  };
  const Case cases[] = {
      {"wait 1\nhold Vertical 1 for 2\njmup\n", "bad.txt:3: unknown command \"jmup\""},
      {"# names are checked against the bindings\n\npress Jum\n", "bad.txt:3: no button \"Jum\""},
  };
  for (const Case& c : cases) {
    std::ofstream(File("bad.txt"), std::ios::trunc) << c.script;
    const RunResult result = Run({"--headless", "--content", kYard.string(), "--data-dir", File("saves"),
                                  "--input-script", File("bad.txt"), "--record", File("run.jsonl"),
                                  "--dump-state", File("dump.json"), "--at-frame", "5"});
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find(c.expected), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("varnhold: frames="), std::string::npos) << "nothing ran: " << result.output;
    // The script has to be checked before any output is opened: neither the recording, the dump
    // nor the saves folder may have been created, although the command line asks for them.
    EXPECT_FALSE(std::filesystem::exists(File("run.jsonl")));
    EXPECT_FALSE(std::filesystem::exists(File("dump.json")));
    EXPECT_FALSE(std::filesystem::exists(File("saves")));
  }
}

TEST_F(GameRuns, EveryUsageErrorExitsTwoWithAPlainMessageAndNothingRuns) {
  struct Case {
    std::vector<std::string> arguments;
    const char* expected;
  };
  // Besides misspellings, these cover the edges of each range. 18446744073709551616 is one more
  // than the largest seed, 1e400 does not fit in a double, and nan and inf can be read as numbers
  // but must be refused. A value such as -1 has to be taken as the flag's argument and not as
  // another flag.
  const Case cases[] = {
      {{"--scnee", "Yard"}, "unknown flag --scnee (did you mean --scene?)"},
      {{"--frame=3"}, "unknown flag --frame (did you mean --frames?)"},
      {{"--seconds", "-1"}, "--seconds takes a number of seconds above 0 and at most 10000000, not \"-1\""},
      {{"--seconds", "nan"}, "--seconds takes a number of seconds above 0"},
      {{"--seconds", "inf"}, "not \"inf\""},
      {{"--seconds", "1e400"}, "not \"1e400\""},
      {{"--dt", "nan"}, "--dt takes a frame time in seconds from 0.0001 to 0.3333, not \"nan\""},
      {{"--dt", "0"}, "--dt takes a frame time in seconds from 0.0001"},
      {{"--frames", "99999999999999999999"}, "--frames takes a whole number from 1 to 1000000000"},
      {{"--frames", "2.5"}, "--frames takes a whole number"},
      {{"--at-frame", "0", "--dump-state", "d.json"}, "--at-frame takes a whole number from 1 to 1000000000"},
      {{"--seed", "-1"}, "--seed takes a whole number from 0 to 18446744073709551615, not \"-1\""},
      {{"--seed", "18446744073709551616"}, "--seed takes a whole number"},
      {{"--input", "tablet"}, "--input takes pc, mobile, not \"tablet\""},
      {{"--log-level", "loud"}, "--log-level takes debug, info, warning, error"},
      {{"--window", "10x10"}, "--window takes WIDTHxHEIGHT in pixels, each from 160 to 16384"},
      {{"--window", "wide"}, "--window takes WIDTHxHEIGHT"},
      {{"--quality", "3"}, "--quality takes a whole number from 0 to 2, not \"3\""},
      {{"--frames"}, "--frames"},
      {{"stray"}, "stray"},
  };
  for (const Case& c : cases) {
    // The flags in front are valid, so the error comes from the case's own arguments.
    std::vector<std::string> arguments = {"--headless", "--content", kYard.string(), "--data-dir",
                                          File("saves")};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const RunResult result = Run(arguments);
    SCOPED_TRACE(result.output);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find(c.expected), std::string::npos);
    EXPECT_NE(result.output.find("Run varnhold --help for the flags."), std::string::npos);
    EXPECT_EQ(result.output.find("frames="), std::string::npos) << "nothing ran";
  }
}

TEST_F(GameRuns, VersionAndHelpAnswerOnStandardOutput) {
  const RunResult version = Run({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // The whole output is compared, so a log line before or after the version would fail.
  // VARNHOLD_VERSION has to be a string literal, since it is joined to its neighbours by the
  // compiler.
  EXPECT_EQ(version.output, "varnhold " VARNHOLD_VERSION "\n");
  const RunResult help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // Looks for some of the flag names and not for the full text, so the wording of the help can
  // change freely.
  for (const char* flag : {"--version", "--fullscreen", "--window", "--quality", "--log-level", "--scene"}) {
    EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
  }
}

TEST_F(GameRuns, AStartUpFailureStopsTheRunBeforeItPlaysWithExitTwo) {
  // A copy of the yard whose start scene names a component type that does not exist. The scene is
  // valid JSON, so the failure arises while it is being built and not while it is being parsed.
  const std::filesystem::path broken = folder_.path() / "broken";
  std::filesystem::copy(kYard, broken, std::filesystem::copy_options::recursive);
  std::ofstream(broken / "scenes/Yard.json", std::ios::trunc)
      << R"({"objects": [{"name": "Crate", "components": [{"type": "Crat"}]}]})";
  const std::filesystem::path empty = folder_.path() / "empty";
  std::filesystem::create_directories(empty);
  RunHeader header;
  header.engineVersion = VARNHOLD_VERSION;
  // One more than the largest signed 32-bit integer. Read into an int it could wrap round to some
  // other index; the message must show the number as it was given, from the command line and from
  // a recording alike.
  header.scene = "2147483648";
  header.frameTime = 1.0f / 60;
  std::ofstream(File("far.jsonl")) << header.ToJson().dump() << "\n{\"frame\": 1}\n";

  struct Case {
    std::vector<std::string> arguments;
    // A list, because the broken scene must produce two messages: the cause itself, and the line
    // saying that nothing ran because of it.
    std::vector<const char*> expected;
  };
  const Case cases[] = {
      {{"--content", kYard.string(), "--scene", "2147483648"},
       {"no scene at build index 2147483648: the build list has 2 (0 to 1): Yard, Other"}},
      {{"--content", kYard.string(), "--scene", "Yrad"},
       {"no scene named 'Yrad' (did you mean Yard?); the scenes are Yard, Other"}},
      {{"--content", kYard.string(), "--scene", "scenes/Nowhere.json"},
       {"no scene file scenes/Nowhere.json"}},
      {{"--content", kYard.string(), "--replay", File("far.jsonl")}, {"no scene at build index 2147483648"}},
      {{"--content", "/nonexistent"}, {"the content folder /nonexistent does not exist"}},
      {{"--content", empty.string()}, {"has no settings/project.json"}},
      {{"--content", broken.string()},
       {"unknown component type 'Crat'",
        "the start scene did not load cleanly (the errors above); nothing ran"}},
  };
  for (const Case& c : cases) {
    // The limit of 30 frames keeps the test short if a case is wrongly accepted and the run does
    // start.
    std::vector<std::string> arguments = {"--headless", "--data-dir", File("saves"), "--frames", "30"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const RunResult result = Run(arguments);
    SCOPED_TRACE(result.output);
    EXPECT_EQ(result.exitCode, 2);
    for (const char* expected : c.expected) {
      EXPECT_NE(result.output.find(expected), std::string::npos) << expected;
    }
    EXPECT_EQ(result.output.find("frames="), std::string::npos) << "no summary: the run did not play";
  }
}

TEST_F(GameRuns, AScenesPlainNameFindsItOutsideTheBuildListToo) {
  // The demo is asked for by plain name and by file path, and both must end in the same active
  // scene. No --content is given, so these runs use the game's default content and not the yard.
  for (const char* scene : {"RenderDemo", "scenes/RenderDemo.json", "TestLevel"}) {
    const RunResult result = Run({"--headless", "--data-dir", File("saves"), "--scene", scene, "--dump-state",
                                  File("scene.json"), "--at-frame", "2"});
    ASSERT_EQ(result.exitCode, 0) << scene << ": " << result.output;
    const bool demo = std::string(scene).find("RenderDemo") != std::string::npos;
    EXPECT_EQ(ReadJson(File("scene.json"))[0]["activeScene"], demo ? "RenderDemo" : "TestLevel") << scene;
  }
}

TEST_F(GameRuns, AWindowNeedsADisplayThatAnswers) {
  struct Case {
    std::vector<std::string> environment;
    const char* expected;
  };
  // The two cases differ: in the first there is no display to try, in the second one is named but
  // does not answer. The second relies on no display server running as number 7351 on the machine.
  const Case cases[] = {
      {{"-DISPLAY", "-WAYLAND_DISPLAY"},
       "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)"},
      {{"DISPLAY=:7351", "-WAYLAND_DISPLAY"}, "cannot open the display DISPLAY=:7351"},
  };
  for (const Case& c : cases) {
    // The display library leaks a buffer of its own when the display does not answer; the sanitizer
    // build would count that against us.
    std::vector<std::string> windowedEnvironment = c.environment;
    // Added for the windowed run alone. Leak detection is off there, but other sanitizer errors
    // still abort the process, and the headless run below keeps the unchanged environment.
    windowedEnvironment.emplace_back("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1");
    const RunResult windowed =
        Run({"--content", kYard.string(), "--data-dir", File("saves"), "--frames", "5"}, windowedEnvironment);
    SCOPED_TRACE(windowed.output);
    EXPECT_EQ(windowed.exitCode, 2);
    EXPECT_NE(windowed.output.find(c.expected), std::string::npos);
    // The counterpart with the same display settings: a headless run must not touch the display
    // and so has to succeed where the window failed.
    const RunResult headless =
        Run({"--headless", "--content", kYard.string(), "--data-dir", File("saves"), "--frames", "5"},
            c.environment);
    EXPECT_EQ(headless.exitCode, 0) << "--headless needs no display: " << headless.output;
  }
}

TEST_F(GameRuns, ImpossibleFlagsAndUnusableFilesAreRefusedBeforeTheRun) {
  struct Case {
    std::vector<std::string> arguments;
    const char* expected;
  };
  // The first cases are contradictions between flags, and the files they name need not exist,
  // because the flags are checked first. The last ones name files that cannot be opened. An output
  // path is tried before playing, so a long run is not lost to a wrong folder at its end.
  const Case cases[] = {
      {{"--dump-state", "d.json"}, "--dump-state needs at least one --at-frame"},
      {{"--at-frame", "3"}, "--at-frame needs --dump-state or --screenshot"},
      {{"--frames", "10", "--dump-state", "d.json", "--at-frame", "5", "--at-frame", "11"},
       "--at-frame 11 is after the run's last frame (--frames 10)"},
      {{"--replay", "r.jsonl", "--input-script", "s.txt"}, "--replay and --input-script"},
      {{"--screenshot", "s.png", "--at-frame", "2"}, "--screenshot needs a window"},
      {{"--replay", "no-such-recording.jsonl"}, "no-such-recording.jsonl: cannot read the recording"},
      {{"--record", "/no/such/folder/run.jsonl"}, "/no/such/folder/run.jsonl: cannot write the recording"},
      {{"--dump-state", "/no/such/folder/d.json", "--at-frame", "2"}, "d.json: cannot write the state dump"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--headless", "--content", kYard.string()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const RunResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find(c.expected), std::string::npos) << result.output;
  }
}

TEST_F(GameRuns, AWriteThatDoesNotReachTheDiskIsAnErrorAndTheRunFails) {
  // Through a link of the test's own: were the device ever replaced instead of written, only the
  // link would go.
  const std::filesystem::path full = File("full");
  // On Linux /dev/full can be opened for writing, but a write to it fails for lack of space. That
  // brings out errors which a check at opening time would miss.
  std::filesystem::create_symlink("/dev/full", full);
  // A replay of a recording made on other content warns, which gives the log a line to write.
  std::ofstream(File("other.jsonl")) << ReplayHeader().dump() << "\n";
  struct Case {
    std::vector<std::string> arguments;
    const char* expected;
  };
  // A dump, a log and a recording are written by different parts of the run, so each gets a case
  // of its own. The log case replays a file with a header and no frames, which is enough to cause
  // the warning.
  const Case cases[] = {
      {{"--dump-state", full, "--at-frame", "2"},
       "cannot write the state dump: cannot write it (No space left"},
      {{"--log", full, "--replay", File("other.jsonl")}, "cannot write the log file"},
      {{"--record", full}, "cannot write the recording"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {
        "--headless", "--content", kYard.string(), "--data-dir", File("saves"), "--frames", "3"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const RunResult result = Run(arguments);
    // Asks just for a failing exit code, not for 2 as elsewhere, since a write error may come to
    // light after the run has begun to play.
    EXPECT_NE(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find(c.expected), std::string::npos) << result.output;
  }
  // Writing a temporary file and renaming it over the target would replace the link with an
  // ordinary file; the link still being there shows that the output went through it to the device.
  EXPECT_TRUE(std::filesystem::is_symlink(full));
}

TEST_F(GameRuns, InputFilesThatAreNotUsableRecordingsOrScriptsStopTheRunBeforeItStarts) {
  json header = ReplayHeader();
  std::ofstream(File("names.jsonl")) << header.dump() << "\n"
                                     << R"({"frame": 1, "input": {"buttons": ["Jmup"]}})"
                                     << "\n";
  // Set after names.jsonl has been written, so that file fails for its button name alone and this
  // one for its store value. 99999999999 is beyond the largest 32-bit integer, 2147483647.
  header["store"]["HighScore"] = 99999999999;
  std::ofstream(File("wraps.jsonl")) << header.dump() << "\n";
  struct Case {
    std::vector<std::string> arguments;
    const char* expected;
  };
  // A recording that parses can still be refused, because its button names are compared with the
  // bindings of the content in use. The /dev/zero cases must be turned away before reading, as the
  // device has no end.
  const Case cases[] = {
      {{"--replay", File("names.jsonl")}, "names.jsonl: frame 1: no button \"Jmup\" in settings/input.json"},
      {{"--replay", File("wraps.jsonl")}, "the header's store value \"HighScore\" is 99999999999"},
      {{"--replay", "/dev/zero"}, "/dev/zero: cannot read the recording: it is a device, not a regular file"},
      {{"--input-script", "/dev/zero"}, "/dev/zero: cannot read the input script: it is a device"},
      {{"--input-script", folder_.path()},
       "cannot read the input script: it is a folder, not a regular file"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--headless", "--content", kYard.string(), "--data-dir",
                                          File("saves")};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const RunResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find(c.expected), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("varnhold: frames="), std::string::npos) << "nothing ran: " << result.output;
  }
}

TEST_F(GameRuns, ANumberTooLargeInTheSettingsOrTheFirstSceneIsAnErrorNotAnAbort) {
  const std::filesystem::path content = folder_.path() / "yard";
  std::filesystem::copy(kYard, content, std::filesystem::copy_options::recursive);
  // The two pieces form a single line, in which the number starts at column 78, the position
  // expected in the message. The number has valid JSON syntax but is too large for a double, whose
  // limit is about 1.8e308.
  std::ofstream(content / "settings" / "input.json") << R"({"axes": [{"name": "Mouse X", "source": "mouse",)"
                                                     << R"( "axis": "x", "sensitivity": 1e400}]})";
  const RunResult settings =
      Run({"--headless", "--content", content.string(), "--data-dir", File("saves"), "--frames", "2"});
  // A settings file that cannot be read does not stop the run: both frames are played and the
  // summary is printed, but the exit code becomes 1 so that a CI job still notices.
  EXPECT_EQ(settings.exitCode, 1) << settings.output;
  EXPECT_NE(
      settings.output.find("settings/input.json: at /axes/0/sensitivity: expected a number a double can "
                           "hold, found 1e400 at line 1, column 78"),
      std::string::npos)
      << settings.output;
  EXPECT_NE(settings.output.find("varnhold: frames=2"), std::string::npos) << settings.output;

  std::ofstream(content / "scenes" / "Yard.json")
      << "{\"objects\": [\n  {\"name\": \"Far\", \"position\": [1e400, 0, 0]}]}";
  const RunResult scene =
      Run({"--headless", "--content", content.string(), "--data-dir", File("saves"), "--frames", "2"});
  EXPECT_EQ(scene.exitCode, 2) << scene.output;  // a start scene that does not load stops the run
  EXPECT_NE(
      scene.output.find("scenes/Yard.json: at /objects/0/position/0: expected a number a double can hold, "
                        "found 1e400 at line 2, column 32"),
      std::string::npos)
      << scene.output;
}

}  // namespace
}  // namespace varnhold_app
