/*
 * Checks how events and simulated input turn into held, down and up answers for keys and named
 * buttons. The tests use the InputManager of a fresh TestWorld: input is handed over first, Step
 * then runs the frame, and the queries read after it describe that frame. A down or up edge lasts
 * for one Step, so the number of steps between input and query is part of what is checked. Fire,
 * Jump and Reload come from the default bindings, except where a test installs bindings of its
 * own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/input/InputTestSupport.h"

namespace engine::testing {
namespace {

// The defaulted comparison and the stream operator below let EXPECT_EQ compare whole sequences of
// frames and print them readably when they differ.
struct Edges {
  bool held;
  bool down;
  bool up;
  friend bool operator==(const Edges&, const Edges&) = default;
};

std::ostream& operator<<(std::ostream& out, const Edges& edges) {
  return out << "{held " << edges.held << ", down " << edges.down << ", up " << edges.up << "}";
}

Edges FireEdges(const InputManager& input) {
  return {input.GetButton("Fire"), input.GetButtonDown("Fire"), input.GetButtonUp("Fire")};
}

// One way of holding the "Fire" button of the default bindings.
struct HoldWay {
  const char* name;
  std::function<void(InputManager&, bool)> set;
};

// Each function only changes the input; the change shows in the queries after the caller's next
// Step.
const HoldWay kHoldWays[] = {
    {"left mouse button event",
     [](InputManager& input, bool held) {
       input.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, held, 5, 5));
     }},
    {"left ctrl key event",
     [](InputManager& input, bool held) { input.HandleEvent(KeyEvent(SDL_SCANCODE_LCTRL, held)); }},
    {"simulated key",
     [](InputManager& input, bool held) { input.simulation().SetKey(Key::LeftControl, held); }},
    {"simulated named button",
     [](InputManager& input, bool held) { input.simulation().SetButton("Fire", held); }},
    {"simulated gamepad trigger",
     [](InputManager& input, bool held) {
       // 0.9 counts as held and 0.1 as let go, so a trigger that is still slightly pulled does not
       // hold the button.
       input.simulation().SetGamepadAxis(GamepadAxis::RightTrigger, held ? 0.9f : 0.1f);
     }},
};

TEST(NamedButtons, GoDownInExactlyOneFrameStayHeldAndComeUpInExactlyOneFrame) {
  for (const HoldWay& way : kHoldWays) {
    SCOPED_TRACE(way.name);
    TestWorld test;
    InputManager& input = test.world().System<InputManager>();
    std::vector<Edges> seen;
    // Steps before it reads, so each entry of seen holds the answers of the frame that has just
    // run.
    const auto frame = [&] {
      test.Step();
      seen.push_back(FireEdges(input));
    };
    frame();
    // Entry 0 was idle. This press gives the down edge in entry 1 and a plain hold in entries 2
    // and 3; the release further down gives the up edge in entry 4 and nothing in entry 5.
    way.set(input, true);
    frame();
    frame();
    frame();
    way.set(input, false);
    frame();
    frame();
    const std::vector<Edges> expected{{false, false, false}, {true, true, false},  {true, false, false},
                                      {true, false, false},  {false, false, true}, {false, false, false}};
    EXPECT_EQ(seen, expected);
  }
}

TEST(NamedButtons, ATapShorterThanAFrameIsDownAndUpInThatFrame) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  // Both events arrive before the single Step, so the key is already up when the frame runs.
  // Comparing only the state at the end of each frame would miss the tap; the edges have to be
  // remembered from the events.
  input.HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, true));
  input.HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, false));
  test.Step();
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  EXPECT_TRUE(input.GetButtonUp("Jump"));
  EXPECT_FALSE(input.GetButton("Jump"));
  EXPECT_TRUE(input.GetKeyDown(Key::Space));
  test.Step();
  EXPECT_FALSE(input.GetButtonDown("Jump"));
  EXPECT_FALSE(input.GetButtonUp("Jump"));
}

TEST(NamedButtons, ASecondBindingPressedWhileTheFirstIsHeldMakesNoSecondEdge) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  input.HandleEvent(KeyEvent(SDL_SCANCODE_LCTRL, true));
  test.Step();
  // Fire is already held through the ctrl key. The edges belong to the button as a whole, so they
  // appear only when the first binding goes down or the last one comes up.
  input.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, true, 0, 0));
  test.Step();
  EXPECT_FALSE(input.GetButtonDown("Fire"));
  input.HandleEvent(KeyEvent(SDL_SCANCODE_LCTRL, false));
  test.Step();
  EXPECT_FALSE(input.GetButtonUp("Fire")) << "the mouse still holds it";
  EXPECT_TRUE(input.GetButton("Fire"));
}

TEST(Keys, RepeatedKeyDownEventsAreNotNewPresses) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  input.HandleEvent(KeyEvent(SDL_SCANCODE_R, true));
  test.Step();
  SDL_Event repeat = KeyEvent(SDL_SCANCODE_R, true);
  // KeyEvent does not mark repeats, so the event is flagged here the way SDL flags a key that is
  // being held.
  repeat.key.repeat = 1;
  input.HandleEvent(repeat);
  test.Step();
  EXPECT_TRUE(input.GetKey(Key::R));
  EXPECT_FALSE(input.GetKeyDown(Key::R));
  EXPECT_FALSE(input.GetButtonDown("Reload"));
}

TEST(Keys, LosingTheWindowFocusLetsGoOfEveryHeldKey) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  input.HandleEvent(KeyEvent(SDL_SCANCODE_W, true));
  test.Step();
  // No key-up event for W is sent: the focus loss alone has to release the key and still report
  // its up edge.
  input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  test.Step();
  EXPECT_FALSE(input.GetKey(Key::W));
  EXPECT_TRUE(input.GetKeyUp(Key::W));
}

TEST(Keys, ValuesOutsideTheEnumerationsAreNeverPressed) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  const auto badKey = static_cast<Key>(500);
  const auto badButton = static_cast<GamepadButton>(77);
  InputBindings bindings;
  // The bad values go in by two routes, as bindings of a name and as simulated input, and are read
  // back through direct, named and axis queries. Key::Count is tried as well because it is the
  // first value past the real keys.
  bindings.buttons = {{"Fire", {badKey, Key::Count}, {badButton}}};
  AxisBinding stick = AxisBinding::Make("Horizontal", AxisSource::Gamepad);
  stick.gamepadAxis = static_cast<GamepadAxis>(40);
  bindings.axes = {stick};
  input.SetBindings(bindings);
  input.simulation().SetKey(badKey, true);
  input.simulation().SetGamepadButton(badButton, true);
  test.Step();
  EXPECT_FALSE(input.GetKey(badKey));
  EXPECT_FALSE(input.GetKeyDown(Key::Count));
  EXPECT_FALSE(input.GetGamepadButton(badButton));
  EXPECT_FALSE(input.GetButton("Fire"));
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

TEST(NamedButtons, AnUnknownNameIsFalseWithOneErrorNamingIt) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  test.Step();
  EXPECT_FALSE(input.GetButton("Fier"));
  EXPECT_FALSE(input.GetButtonDown("Fier"));
  // Two queries used the misspelt name, yet the message is logged once, so a query made every
  // frame does not flood the log.
  EXPECT_EQ(test.log().Count("Input button \"Fier\" is not set up in settings/input.json"), 1);
}

}  // namespace
}  // namespace engine::testing
