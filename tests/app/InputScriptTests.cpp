/*
 * Checks how script text becomes timed steps, and what is reported when it cannot. Parse takes
 * text and a name to use in messages, Load takes a file and checks what kind it is, and both
 * return either a script or a list of errors. Names of axes and buttons are not checked while
 * parsing; UnknownNames compares them with the bindings afterwards.
 */
#include "app/InputScript.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/input/InputBindings.h"
#include "tests/support/TempFolder.h"

namespace varnhold_app {
namespace {

// For scripts meant to be valid: lists every error as a failure of the calling test, then throws
// from value() if there is no script to return.
InputScript ParseOrFail(std::string_view text) {
  InputScriptParse parsed = InputScript::Parse(text, "walk.txt");
  for (const std::string& error : parsed.errors) {
    ADD_FAILURE() << error;
  }
  return std::move(parsed.script).value();
}

TEST(InputScriptParse, StepsTakeTheirTimesFromWaitsAndAt) {
  const InputScript script = ParseOrFail(R"(# a walk
hold Vertical 1 for 2          # forward
wait 0.5
press Jump
hold "Mouse X" -0.25 for 1
at 3
hold Fire for 0.5
press key escape
hold key "left shift" for 1
mouse 10 -4 over 0.5
touch 2 640 200
drag 2 -80 0
lift 2
tap "Canvas/Pause Button"
wait 2
)");
  const auto& steps = script.steps();
  // `wait` and `at` only move the clock and leave no step of their own, so fourteen commands give
  // eleven steps.
  ASSERT_EQ(steps.size(), 11u);

  // std::get throws when the step holds another kind of action, so each of these lines also checks
  // the kind.
  const auto& walk = std::get<script::HoldAxis>(steps[0].action);
  EXPECT_EQ(walk.axis, "Vertical");
  EXPECT_EQ(walk.value, 1.0f);
  EXPECT_EQ(steps[0].line, 2);
  EXPECT_EQ(steps[0].start, 0.0);
  EXPECT_EQ(steps[0].duration, 2.0);

  EXPECT_EQ(std::get<script::HoldButton>(steps[1].action).button, "Jump");
  EXPECT_EQ(steps[1].start, 0.5);
  // A press is a hold of no length.
  EXPECT_EQ(steps[1].duration, 0.0);
  EXPECT_EQ(std::get<script::HoldAxis>(steps[2].action).axis, "Mouse X");
  EXPECT_EQ(std::get<script::HoldAxis>(steps[2].action).value, -0.25f);
  // Still 0.5, since neither the press nor this hold moved the clock.
  EXPECT_EQ(steps[2].start, 0.5);

  // `at` sets the clock to 3 outright, whatever the waits before it added up to.
  EXPECT_EQ(steps[3].start, 3.0);
  EXPECT_EQ(std::get<script::HoldKey>(steps[4].action).key, engine::Key::Escape);
  EXPECT_EQ(std::get<script::HoldKey>(steps[5].action).key, engine::Key::LeftShift);
  EXPECT_EQ(steps[5].duration, 1.0);
  EXPECT_EQ(std::get<script::MoveMouse>(steps[6].action).delta, engine::Vector2(10, -4));
  EXPECT_EQ(steps[6].duration, 0.5);
  EXPECT_EQ(std::get<script::PlaceFinger>(steps[7].action).position, engine::Vector2(640, 200));
  EXPECT_EQ(std::get<script::DragFinger>(steps[8].action).finger, 2);
  EXPECT_EQ(steps[8].duration, 0.0);
  EXPECT_EQ(std::get<script::LiftFinger>(steps[9].action).finger, 2);
  EXPECT_EQ(std::get<script::TapElement>(steps[10].action).path, "Canvas/Pause Button");
  EXPECT_EQ(steps[10].line, 14);

  // The trailing wait counts: the script lasts until 3 + 2 seconds.
  EXPECT_EQ(script.length(), 5.0);
}

TEST(InputScriptParse, TheLengthCoversAHoldThatOutlastsTheLastLine) {
  // The hold ends at 4, later than the press at 1, where the clock stands after the last line.
  EXPECT_EQ(ParseOrFail("hold Vertical 1 for 4\nwait 1\npress Jump\n").length(), 4.0);
  // An empty text is a valid script without steps.
  EXPECT_EQ(ParseOrFail("").length(), 0.0);
}

TEST(InputScriptParse, EachMalformedLineIsReportedWithItsFileAndLine) {
  struct Case {
    const char* line;
    const char* expected;
  };
  // Each line is malformed in one way only, and `expected` is the part of the message that tells
  // its fault from the others.
  const Case cases[] = {
      {"jump", "unknown command \"jump\""},
      {"wait", "expected the time to wait at the end of the line"},
      {"wait soon", "found \"soon\""},
      {"wait -1", "must be more than 0 to 86400 seconds"},
      {"wait nan", "(a number)"},
      {"wait inf", "(a number)"},
      {"wait 1e308", "must be more than 0 to 86400 seconds, found 1e308"},
      {"wait 86400", "the wait takes the script past 86400 seconds"},
      {"at 1e9", "must be from 0 to 86400 seconds"},
      {"hold Jump for 1e308", "must be more than 0 to 86400 seconds"},
      {"mouse 10 0 over 99999999", "must be more than 0 to 86400 seconds"},
      {"hold Vertical 1", "expected \"for\""},
      {"hold Vertical fast for 1", "expected the axis value (a number)"},
      {"hold Jump for 0", "must be more than 0 to 86400 seconds"},
      {"press Jump now", "unexpected \"now\""},
      {"press key hyper", "unknown key \"hyper\""},
      {"hold \"Mouse X 1 for 2", "a quote is not closed"},
      {"mouse 10", "the mouse movement in y"},
      {"mouse 10 0 over", "the time after \"over\""},
      {"touch -1 10 10", "finger number 0..9"},
      {"drag 3 10 0", "finger 3 is not on the screen"},
      {"lift 0", "finger 0 is not on the screen"},
      {"tap", "a UI element's path"},
      {"\"wait\" 1", "found the quoted \"wait\""},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("wait 1\n") + c.line + "\n";
    const InputScriptParse parsed = InputScript::Parse(text, "walk.txt");
    EXPECT_FALSE(parsed.script) << c.line;
    // One fault must give one error, without follow-up messages; the assertion also guards the
    // access to errors[0].
    ASSERT_EQ(parsed.errors.size(), 1u) << c.line;
    // rfind with position 0 can only match at the start, so this tests the beginning of the
    // message.
    EXPECT_EQ(parsed.errors[0].rfind("walk.txt:2: ", 0), 0u) << parsed.errors[0];
    EXPECT_NE(parsed.errors[0].find(c.expected), std::string::npos) << parsed.errors[0];
  }
}

TEST(InputScriptParse, EveryFaultIsListedNotOnlyTheFirst) {
  const InputScriptParse parsed =
      InputScript::Parse("wait 1\nat 0.5\nhold Vertical 1 for 1\nwalk\n", "s.txt");
  ASSERT_EQ(parsed.errors.size(), 2u);
  EXPECT_NE(parsed.errors[0].find("s.txt:2: at 0.5"), std::string::npos) << parsed.errors[0];
  EXPECT_NE(parsed.errors[0].find("goes back in time"), std::string::npos);
  EXPECT_EQ(parsed.errors[1].rfind("s.txt:4: unknown command", 0), 0u) << parsed.errors[1];
}

TEST(InputScriptParse, AFileThatCannotBeReadIsNamed) {
  const InputScriptParse parsed = InputScript::Load("no/such/script.txt");
  EXPECT_FALSE(parsed.script);
  ASSERT_EQ(parsed.errors.size(), 1u);
  EXPECT_EQ(parsed.errors[0], "no/such/script.txt: cannot read the input script: it does not exist");
}

TEST(InputScriptParse, WhatIsNotARegularFileOfSaneSizeIsRefusedUnread) {
  const test::TempFolder folder;
  // Opening a FIFO for reading normally blocks until a writer comes, so Load has to look at the
  // kind of file first or this test would hang.
  ASSERT_EQ(::mkfifo((folder.path() / "fifo.txt").c_str(), 0600), 0);
  const std::filesystem::path big = folder.path() / "big.txt";
  std::ofstream(big).close();
  // Sets the size without writing the content: one byte over the limit, 4 × 1024 × 1024 + 1 =
  // 4194305, the number in the expected message.
  std::filesystem::resize_file(big, InputScript::kMaxFileBytes + 1);
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {folder.path() / "fifo.txt",
       "fifo.txt: cannot read the input script: it is a FIFO, not a regular file"},
      {"/dev/zero", "/dev/zero: cannot read the input script: it is a device, not a regular file"},
      {folder.path(), "cannot read the input script: it is a folder, not a regular file"},
      {big, "big.txt: cannot read the input script: it is 4194305 bytes, more than the 4 MiB allowed"},
  };
  for (const auto& [file, expected] : cases) {
    const InputScriptParse parsed = InputScript::Load(file);
    EXPECT_FALSE(parsed.script) << file;
    ASSERT_EQ(parsed.errors.size(), 1u) << file;
    EXPECT_NE(parsed.errors[0].find(expected), std::string::npos) << parsed.errors[0];
  }
}

TEST(InputScriptParse, AByteOrderMarkIsSkippedAndAnOverlongLineRefused) {
  // The three bytes are the UTF-8 byte order mark; left in place they would become part of the
  // first word and make `press` an unknown command.
  const InputScript script = ParseOrFail("\xEF\xBB\xBFpress Jump\n");
  ASSERT_EQ(script.steps().size(), 1u);
  EXPECT_EQ(std::get<InputScript::HoldButton>(script.steps()[0].action).button, "Jump");

  // The "#" makes the line one byte longer than the limit, and shows that the limit holds for
  // comments too.
  const InputScriptParse parsed =
      InputScript::Parse("wait 1\n#" + std::string(InputScript::kMaxLineBytes, 'x') + "\n", "long.txt");
  ASSERT_EQ(parsed.errors.size(), 1u);
  EXPECT_EQ(parsed.errors[0], "long.txt:2: the line is longer than 4 KiB");
}

TEST(InputScriptUnknownNames, AxesAndButtonsMustBeBound) {
  // Binds one axis and one button, so each misspelt name in the script has a correct neighbour
  // that must not be reported.
  engine::InputBindings bindings;
  bindings.axes.push_back(engine::AxisBinding::Make("Vertical", engine::AxisSource::Keys));
  bindings.buttons.push_back({"Jump", {engine::Key::Space}, {}});
  const InputScript script =
      ParseOrFail("hold Vertical 1 for 1\nhold Vertcal 1 for 1\npress Jump\npress Jmp\n");
  const std::vector<std::string> unknown = script.UnknownNames(bindings);
  ASSERT_EQ(unknown.size(), 2u);
  // The message gives the step's own line in the script and lists the names that are bound, which
  // requires steps to keep their line numbers after parsing.
  EXPECT_EQ(unknown[0], "walk.txt:2: no axis \"Vertcal\" in settings/input.json (axes: Vertical)");
  EXPECT_EQ(unknown[1], "walk.txt:4: no button \"Jmp\" in settings/input.json (buttons: Jump)");
}

}  // namespace
}  // namespace varnhold_app
