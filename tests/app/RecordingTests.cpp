/*
 * Checks how recorded input travels to text and back, first for a single input frame and then for
 * a whole recording. A recording is a header line followed by numbered frame lines, written by
 * RunRecorder and read by RunRecording. BusyFrame and SomeHeader supply values that a careless
 * conversion would change, and ExpectSameFrame compares the result exactly. The remaining tests
 * feed in damaged input and look for a message that names the file, line or member at fault.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/InputFrameJson.h"
#include "app/RunRecorder.h"
#include "app/RunRecording.h"
#include "engine/input/InputBindings.h"
#include "tests/support/TempFolder.h"

namespace varnhold_app {
namespace {

using engine::InputFrame;
using engine::Vector2;

// A frame that uses every member, with values that do not print short in decimal.
InputFrame BusyFrame() {
  InputFrame frame;
  frame.keys = {engine::Key::Space, engine::Key::LeftShift, engine::Key::Mouse1};
  frame.buttons = {"Fire", "Switch 2"};
  frame.axes = {{"Mouse X", 0.1f}, {"Vertical", -1.0f / 3.0f}};
  frame.gamepadButtons = {engine::GamepadButton::A, engine::GamepadButton::RightTrigger};
  frame.gamepadAxes = {{engine::GamepadAxis::LeftY, 0.7f}, {engine::GamepadAxis::RightTrigger, 1e-7f}};
  frame.pointerPosition = Vector2(640.25f, 359.9f);
  frame.mouseDelta = Vector2(3.3333333f, -0.1f);
  frame.scrollDelta = -2;
  frame.fingers = {{0, {100.5f, 80}}, {3, {1279, 1}}};
  frame.pointerEvents = {{engine::PointerChange::kMousePointerId, {640, 360}, engine::PointerPhase::Down},
                         {2, {10, 20.125f}, engine::PointerPhase::Cancel}};
  return frame;
}

// Floats are compared exactly, without a tolerance, because a replay depends on the very same
// input. A member added to InputFrame needs a line here and a value in BusyFrame, or its loss goes
// unnoticed.
void ExpectSameFrame(const InputFrame& a, const InputFrame& b) {
  EXPECT_EQ(a.keys, b.keys);
  EXPECT_EQ(a.buttons, b.buttons);
  EXPECT_EQ(a.axes, b.axes);
  EXPECT_EQ(a.gamepadButtons, b.gamepadButtons);
  EXPECT_EQ(a.gamepadAxes, b.gamepadAxes);
  EXPECT_EQ(a.pointerPosition, b.pointerPosition);
  EXPECT_EQ(a.mouseDelta, b.mouseDelta);
  EXPECT_EQ(a.scrollDelta, b.scrollDelta);
  EXPECT_EQ(a.fingers, b.fingers);
  // Stops here when the lengths differ, since the loop below indexes both lists by the length of
  // the first.
  ASSERT_EQ(a.pointerEvents.size(), b.pointerEvents.size());
  for (std::size_t i = 0; i < a.pointerEvents.size(); ++i) {
    EXPECT_EQ(a.pointerEvents[i].pointerId, b.pointerEvents[i].pointerId);
    EXPECT_EQ(a.pointerEvents[i].position, b.pointerEvents[i].position);
    EXPECT_EQ(a.pointerEvents[i].phase, b.pointerEvents[i].phase);
  }
}

TEST(InputFrameJson, AFrameReadBackFromItsTextIsExactlyTheFrameWritten) {
  const InputFrame frame = BusyFrame();
  // Going through dump() and parse() puts the printed digits under test; comparing json values in
  // memory would not show a number cut short in the text.
  const std::string text = InputFrameToJson(frame).dump();
  ExpectSameFrame(InputFrameFromJson(nlohmann::json::parse(text)), frame);
  // A frame without input is written as an empty object, so members at their defaults take no room
  // in a recording.
  EXPECT_EQ(InputFrameToJson(InputFrame{}), nlohmann::json::object());
}

TEST(InputFrameJson, AWrongMemberIsNamed) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Expected texts are searched for as parts of the message. A nested member is named by its path,
  // such as axes/Vertical, while a list element is named without its index, as in fingers/id.
  const Case cases[] = {
      {R"({"keys": ["space", "hyper"]})", "\"keys\": expected a key name, not \"hyper\""},
      {R"({"axes": {"Vertical": "up"}})", "\"axes/Vertical\": expected a number"},
      {R"({"mouseDelta": [1]})", "\"mouseDelta\": expected [x, y]"},
      {R"({"fingers": [{"id": 0.5, "position": [1, 2]}]})", "\"fingers/id\": expected a whole number"},
      {R"({"pointerEvents": [{"pointer": -1, "position": [1, 2], "phase": "hover"}]})", "not \"hover\""},
      {R"({"gamepadAxes": {"left z": 1}})", "not \"left z\""},
      {R"({"joystick": 1})", "\"joystick\": expected no such member"},
      {R"([1, 2])", "expected an input frame object"},
  };
  for (const Case& c : cases) {
    try {
      static_cast<void>(InputFrameFromJson(nlohmann::json::parse(c.json)));
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const InputFrameError& error) {
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
    }
  }
}

RunHeader SomeHeader() {
  RunHeader header;
  header.engineVersion = "0.1.0";
  header.contentHash = "0123456789abcdef";
  header.scene = "TestLevel";
  // The largest unsigned 64-bit number: a detour through a double would round it to
  // 18446744073709551616, and a signed 64-bit integer cannot hold it.
  header.seed = 18446744073709551615ull;
  header.frameTime = 1.0f / 60.0f;
  header.input = "mobile";
  header.store = {{"HighScore", 120}, {"save", 0.5f}, {"name", "x"}};
  return header;
}

TEST(RunRecording, WhatTheRecorderWritesLoadsBackWhole) {
  const test::TempFolder folder;
  const std::filesystem::path file = folder.path() / "run.jsonl";
  {
    // The inner scope destroys the recorder before the file is loaded, so Load sees what a
    // finished recording leaves on disk.
    engine::Result<RunRecorder> recorder = RunRecorder::Create(file, SomeHeader());
    ASSERT_TRUE(recorder) << recorder.error();
    EXPECT_TRUE(recorder->Write(1, InputFrame{}));
    EXPECT_TRUE(recorder->Write(2, BusyFrame()));
  }
  const engine::Result<RunRecording> recording = RunRecording::Load(file);
  ASSERT_TRUE(recording) << recording.error();
  const RunHeader& header = recording->header;
  EXPECT_EQ(header.engineVersion, "0.1.0");
  EXPECT_EQ(header.contentHash, "0123456789abcdef");
  EXPECT_EQ(header.scene, "TestLevel");
  EXPECT_EQ(header.seed, 18446744073709551615ull);
  EXPECT_EQ(header.frameTime, 1.0f / 60.0f);
  EXPECT_EQ(header.input, "mobile");
  EXPECT_EQ(header.store, SomeHeader().store);
  // nlohmann::json treats 120 and 120.0 as equal, so the comparison above would also accept a
  // number that came back as a float.
  EXPECT_TRUE(header.store["HighScore"].is_number_integer()) << "an integer must stay an integer";
  ASSERT_EQ(recording->frames.size(), 2u);
  ExpectSameFrame(recording->frames[0], InputFrame{});
  ExpectSameFrame(recording->frames[1], BusyFrame());
}

// A template, so that the json value keeps the argument's own kind: 99999999999 stays an integer
// and 1e39 a double. The values used below lie just or far outside a 32-bit integer (lowest
// -2147483648) or a float (largest about 3.4e38).
template <class Number>
std::string StoreHeader(Number highScore) {
  nlohmann::json header = SomeHeader().ToJson();
  header["store"]["HighScore"] = highScore;
  return header.dump();
}

std::string SlowHeader() {
  nlohmann::json header = SomeHeader().ToJson();
  header["frameTime"] = 2.5;
  return header.dump();
}

TEST(RunRecording, ABadLineIsNamedByFileAndLine) {
  const std::string header = SomeHeader().ToJson().dump();
  struct Case {
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {"", "run.jsonl:1: the recording is empty"},
      {"{\"frame\": 1}\n", "run.jsonl:1: the first line is not a recording's header"},
      {R"({"recording": 9})", "run.jsonl:1: recording format 9 is not known"},
      {R"({"recording": 1, "engineVersion": "0.1.0"})", "run.jsonl:1: the header has no \"contentHash\""},
      {header + "\n{\"frame\": 1}\n{\"frame\": 3}\n", "run.jsonl:3: frame 3 where frame 2 was due"},
      {SlowHeader() + "\n", "run.jsonl:1: the header's \"frameTime\" is not a number of seconds from"},
      {header + "\n{\"frame\": 1, \"input\": {\"axes\": []}}\n", "run.jsonl:2: \"axes\": expected an object"},
      {header + "\n{\"frame\": 1, \"dt\": 0.1}\n", "run.jsonl:2: unknown member \"dt\""},
      {header + "\n{\"frame\": 1\n", "run.jsonl:2: expected valid JSON: syntax error at line 2, column 12"},
      {header + "\n{\"frame\": 1, \"frame\": 2}\n",
       "run.jsonl:2: at /frame: expected each key once in an object"},
      {header + "\n{\"frame\": 1, \"input\": {\"scroll\": 1e999}}\n",
       "run.jsonl:2: at /input/scroll: expected a number a double can hold, found 1e999 at line 2, column "
       "34"},
      {StoreHeader(99999999999) + "\n",
       "run.jsonl:1: the header's store value \"HighScore\" is 99999999999, which the store cannot hold"},
      {StoreHeader(-2147483649) + "\n", "the header's store value \"HighScore\" is -2147483649"},
      {StoreHeader(1e39) + "\n", "the header's store value \"HighScore\" is 1e+39"},
      {"\xEF\xBB\xBF" + header + "\n" + std::string(RunRecording::kMaxLineBytes + 1, ' ') + "{}\n",
       "run.jsonl:2: the line is longer than 1 MiB"},
  };
  const test::TempFolder folder;
  const std::filesystem::path file = folder.path() / "run.jsonl";
  for (const Case& c : cases) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(file, std::ios::trunc) << c.text;
    const engine::Result<RunRecording> recording = RunRecording::Load(file);
    EXPECT_FALSE(recording) << c.text;
    EXPECT_NE(recording.error().find(c.expected), std::string::npos) << recording.error();
  }
  const engine::Result<RunRecording> missing = RunRecording::Load(folder.path() / "missing.jsonl");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error().find("missing.jsonl: cannot read the recording"), std::string::npos)
      << missing.error();
}

TEST(RunRecording, OnlyARegularFileIsRead) {
  const test::TempFolder folder;
  // Opening a FIFO for reading normally waits for a writer, and none comes here; /dev/zero has no
  // end. The kind of file must therefore be checked before reading, or this test would hang.
  ASSERT_EQ(::mkfifo((folder.path() / "fifo.jsonl").c_str(), 0600), 0);
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {folder.path() / "fifo.jsonl",
       "fifo.jsonl: cannot read the recording: it is a FIFO, not a regular file"},
      {"/dev/zero", "/dev/zero: cannot read the recording: it is a device, not a regular file"},
      {folder.path(), "cannot read the recording: it is a folder, not a regular file"},
  };
  for (const auto& [file, expected] : cases) {
    const engine::Result<RunRecording> recording = RunRecording::Load(file);
    EXPECT_FALSE(recording);
    EXPECT_NE(recording.error().find(expected), std::string::npos) << recording.error();
  }
}

TEST(RunRecording, NamesOfButtonsAndAxesTheBindingsDoNotKnowAreListedOnce) {
  const std::string text =
      SomeHeader().ToJson().dump() +
      "\n{\"frame\": 1, \"input\": {\"buttons\": [\"Jump\", \"Jmup\"]}}"
      "\n{\"frame\": 2, \"input\": {\"buttons\": [\"Jmup\"], \"axes\": {\"Vertcal\": 1}}}\n";
  const engine::Result<RunRecording> recording = RunRecording::Parse(text, "run.jsonl");
  ASSERT_TRUE(recording) << recording.error();
  // Jump is among the default bindings and is not reported. Jmup occurs in frames 1 and 2 but is
  // listed once, with the frame where it first appears.
  const std::vector<std::string> unknown =
      recording->UnknownNames(engine::InputBindings::Defaults(), "run.jsonl");
  ASSERT_EQ(unknown.size(), 2u);
  EXPECT_EQ(unknown[0], "run.jsonl: frame 1: no button \"Jmup\" in settings/input.json");
  EXPECT_EQ(unknown[1], "run.jsonl: frame 2: no axis \"Vertcal\" in settings/input.json");
}

}  // namespace
}  // namespace varnhold_app
