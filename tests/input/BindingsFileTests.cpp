/*
 * Loads input bindings from a content folder and compares the result with the built-in defaults or
 * with the effect on simulated input. Tests with their own settings write them to a scratch folder
 * before creating the world that reads them. A valid file changes how input is read, a malformed
 * one is logged with the place of the error and replaced by the defaults, and a missing one gives
 * the defaults silently.
 */
#include <gtest/gtest.h>

#include "engine/input/InputBindingsFile.h"
#include "tests/input/InputTestSupport.h"

namespace engine::testing {
namespace {

TEST(BindingsFile, TheShippedFileHoldsTheDefaultBindings) {
  const InputBindings shipped =
      LoadInputBindings(TestWorld::DefaultContentRoot() / kInputBindingsPath, kInputBindingsPath);
  // Ties the shipped file to the defaults in code: a change to either one has to be made in the
  // other as well.
  EXPECT_EQ(shipped, InputBindings::Defaults());
  for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) {
    EXPECT_TRUE(shipped.HasAxis(axis)) << axis;
  }
  for (const char* button :
       {"Fire", "Interaction", "Reload", "Switch1", "Switch2", "Switch3", "Switch4", "Jump"}) {
    EXPECT_TRUE(shipped.HasButton(button)) << button;
  }
}

TEST(BindingsFile, APlayersChangeTakesEffect) {
  ScratchContent content;
  content.Write("settings/input.json", R"({"buttons": [{"name": "Jump", "keys": ["j"], "gamepad": ["b"]}],
    "axes": [{"name": "Mouse X", "source": "mouse", "axis": "x", "sensitivity": 0.5, "invert": true}]})");
  TestWorld test(content.root());
  InputManager& input = test.world().System<InputManager>();
  input.simulation().SetKey(Key::J, true);
  input.simulation().MoveMouse({4, 0});
  test.Step();
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  // Four pixels at sensitivity 0.5 give 2, and the inverted axis turns that into -2.
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), -2.0f);
  EXPECT_EQ(test.log().CountLevel(LogLevel::Error), 0);
}

TEST(BindingsFile, AMalformedFileIsReportedWithItsPlaceAndTheDefaultsAreUsed) {
  // The second member is a fragment to be found in the log, so most rows give just the place and
  // the complaint without the file name.
  struct Case {
    const char* text;
    const char* reported;
  };
  // Places are paths into the JSON with list positions counted from 0, so /axes/1/source is the
  // second axis. Columns count from 1: the first text has 10 characters, and the error is at
  // column 11, just past its end. The two large sensitivities fail at different stages: 1e400 does
  // not fit a double and is refused as a number, while 1e39 fits a double but exceeds the largest
  // float, about 3.4e38.
  const Case cases[] = {
      {R"({"axes": [)",
       "settings/input.json: at /axes/0: expected valid JSON: syntax error at line 1, column 11"},
      {R"([1, 2])", "settings/input.json: at /: expected input bindings (an object), found a list of 2"},
      {R"({"buttons": [{"name": "Fire", "keys": ["mouse 9"]}]})",
       "at /buttons/0/keys/0: expected a key name, found unknown \"mouse 9\""},
      {R"({"buttons": [{"name": "Fire", "gamepad": "a"}]})",
       "at /buttons/0/gamepad: expected a list of gamepad button names, found a string \"a\""},
      {R"({"axes": [{"name": "Horizontal", "source": "keys"}, {"name": "Vertical", "source": "joystick"}]})",
       "at /axes/1/source: expected \"keys\", \"mouse\" or \"gamepad\", found \"joystick\""},
      {R"({"axes": [{"name": "Horizontal", "source": "gamepad", "axis": "left x", "dead": 1.5}]})",
       "at /axes/0/dead: expected a dead zone from 0 up to (not including) 1, found 1.5"},
      {R"({"axes": [{"name": "Mouse X", "source": "mouse", "axis": "x", "gravity": 3}]})",
       "at /axes/0/gravity: unknown key 'gravity' of a mouse axis"},
      {R"({"axes": [{"source": "mouse", "axis": "x"}]})", "at /axes/0: an axis needs a \"name\""},
      {R"({"mouseAsTouch": "yes"})", "at /mouseAsTouch: expected true or false, found a string \"yes\""},
      {R"({"button": []})", "at /button: unknown key 'button' of the input bindings"},
      {R"({"axes": [{"name": "Mouse X", "source": "mouse", "axis": "x", "sensitivity": 1e400}]})",
       "at /axes/0/sensitivity: expected a number a double can hold, found 1e400 at line 1, column 78"},
      {R"({"axes": [{"name": "Mouse X", "source": "mouse", "axis": "x", "sensitivity": 1e39}]})",
       "at /axes/0/sensitivity: expected a sensitivity from 0, found 1e+39"},
      {R"({"buttons": [], "buttons": []})",
       "at /buttons: expected each key once in an object, found \"buttons\" again"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScratchContent content;
    content.Write("settings/input.json", c.text);
    TestWorld test(content.root());
    InputManager& input = test.world().System<InputManager>();
    // Checked after the input manager has been requested from the world, so its bindings have been
    // loaded by then.
    EXPECT_TRUE(test.log().Contains(c.reported))
        << "log: " << (test.log().Lines().empty() ? "" : test.log().Lines()[0].text);
    EXPECT_TRUE(test.log().Contains("; using the default input bindings"));
    // The defaults replace the file as a whole. In the row with a wrong second axis, the valid
    // first one is not kept either.
    EXPECT_EQ(input.bindings(), InputBindings::Defaults());
  }
}

TEST(BindingsFile, NoFileMeansTheDefaultsWithoutComplaint) {
  ScratchContent content;
  // The scratch folder is left empty, so this is the case of an absent file, which is no error,
  // unlike one that cannot be parsed.
  TestWorld test(content.root());
  EXPECT_EQ(test.world().System<InputManager>().bindings(), InputBindings::Defaults());
  EXPECT_EQ(test.log().CountLevel(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine::testing
