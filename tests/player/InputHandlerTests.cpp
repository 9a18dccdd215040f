/*
 * Drives the input handler, the touch look and the cursor lock through simulated keys, mouse and
 * fingers, one frame at a time. Scenes are built as JSON, with on-screen controls at known pixels,
 * so that a touch at a constant position lands on a chosen control. Drags on a look pad or a held
 * look button end up in the static VHTouchLook::TouchDist, which the handler scales by its
 * sensitivity and hands out as the mouse axes. Input set on the simulation is seen by the
 * components only after the next step, which is why a step comes between nearly every change and
 * its check.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/AxisInput.h"
#include "engine/input/InputManager.h"
#include "engine/input/OnScreenButton.h"
#include "engine/input/VirtualInput.h"
#include "player/CursorLock.h"
#include "player/VHButtonTouchHandler.h"
#include "player/VHInputHandler.h"
#include "player/VHTouchLook.h"
#include "tests/player/PlayerTestWorld.h"

namespace player_test {
namespace {

using InputType = VHInputHandler::InputType;

// Screen pixels (1280 x 720, y up) of the on-screen controls below.
const engine::Vector2 kStickCentre{100, 100};  // radius 100
// The middle of the look button's rectangle, which spans x 300 to 400 and y 0 to 100.
const engine::Vector2 kLookButton{350, 50};
// Well inside the look pad, which covers x 640 to 1280 over the full height, so the drags in the
// tests below stay on it.
const engine::Vector2 kLookPad{900, 400};

// With both anchors and the pivot at zero, (x, y) is the lower left corner in pixels and the size
// is taken as given: Rect(300, 0, 100, 100) reaches from (300, 0) to (400, 100).
engine::Json Rect(float x, float y, float width, float height) {
  return {{"type", "UiRect"},
          {"fields",
           {{"anchorFrom", {0, 0}},
            {"anchorTo", {0, 0}},
            {"pivot", {0, 0}},
            {"anchorOffset", {x, y}},
            {"sizeAdjust", {width, height}}}}};
}

// On-screen controls (a stick, a look button for "Fire" and, when asked, a look pad) and an input
// handler of the given type with its cursor lock.
engine::Json Controls(const std::string& inputType, bool withLookPad) {
  // The root is anchored from corner to corner with no size change, so it fills the canvas and its
  // children's offsets count from the screen's corner.
  engine::Json controls = {
      {"id", "controls"},
      {"name", "Controls"},
      {"components",
       {{{"type", "UiRect"},
         {"fields", {{"anchorFrom", {0, 0}}, {"anchorTo", {1, 1}}, {"sizeAdjust", {0, 0}}}}}}},
      {"children",
       {{{"name", "Stick"},
         {"components", {Rect(0, 0, 200, 200), {{"type", "Image"}}, {{"type", "OnScreenStick"}}}}},
        {{"name", "Look Button"},
         {"components",
          {Rect(300, 0, 100, 100),
           {{"type", "Image"}},
           {{"type", "OnScreenButton"}, {"fields", {{"buttonName", "Fire"}}}},
           {{"type", "VHButtonTouchHandler"}}}}}}}};
  // The pad begins at x = 640, clear of the stick (up to 200) and the look button (up to 400), so
  // a touch hits one control only.
  if (withLookPad) {
    controls["children"].push_back(
        {{"name", "Look Pad"},
         {"components", {Rect(640, 0, 640, 720), {{"type", "Image"}}, {{"type", "VHTouchLook"}}}}});
  }
  // `_mobileInput` refers to the controls by the id given above. The sensitivity of 0.5 is what
  // halves the drags in the tests: 30 pixels read as 15.
  return {
      {"objects",
       {{{"name", "Screen"},
         {"components", {{{"type", "Canvas"}}, {{"type", "UiRect"}}}},
         {"children", {controls}}},
        {{"name", "Player"},
         {"components",
          {{{"type", "CursorLock"}},
           {{"type", "VHInputHandler"},
            {"fields",
             {{"_inputType", inputType}, {"_mobileInput", "controls"}, {"_touchSensitivity", 0.5}}}}}}}}}};
}

// Switches a component off in the next physics step, within the frame as game code would.
class SwitchOffInPhysicsStep : public engine::Component {
 public:
  // Not owned. It is cleared once used, so the component is switched off a single time and could
  // be enabled again afterwards.
  engine::Component* target = nullptr;
  void OnPhysicsStep() override {
    if (target != nullptr) {
      target->SetEnabled(false);
      target = nullptr;
    }
  }
};

// `handler` and `controlsObject` stay null until a test calls Load, because the type and the
// controls differ from test to test. An override of the input type has to be set before that call.
class InputHandler : public ::testing::Test {
 protected:
  // The step at the end lets the handler apply its type, so the controls' active flag and the
  // cursor mode can be checked as soon as this returns.
  void Load(const std::string& inputType, bool withLookPad = true) {
    game.Load(Controls(inputType, withLookPad));
    handler = game.Find("Player").GetComponent<VHInputHandler>();
    controlsObject = &game.Find("Screen/Controls");
    game.Step();
  }
  engine::InputManager& manager() { return game.world().System<engine::InputManager>(); }
  engine::InputSimulation& input() { return manager().simulation(); }
  // What the camera rig reads for the axis this frame.
  float Look(std::string_view axisName) { return game.world().System<engine::AxisInput>().Get(axisName); }
  [[nodiscard]] const engine::SceneObject& controls() const { return *controlsObject; }

  PlayerTestWorld game;
  VHInputHandler* handler = nullptr;
  engine::SceneObject* controlsObject = nullptr;
};

TEST_F(InputHandler, PcReadsTheEngineAxesAndButtonsAndHidesTheTouchControls) {
  Load("PC");
  EXPECT_FALSE(controls().activeFlag());
  EXPECT_EQ(manager().cursor().cursorMode(), engine::CursorMode::Captured);
  EXPECT_TRUE(handler->cursorLock->enabled());

  input().SetAxis("Horizontal", -0.5f);
  input().SetAxis("Vertical", 0.75f);
  input().SetButton("Jump", true);
  game.Step();
  EXPECT_FLOAT_EQ(handler->Horizontal(), -0.5f);
  EXPECT_FLOAT_EQ(handler->Vertical(), 0.75f);
  EXPECT_TRUE(handler->GetButtonDown("Jump"));
  EXPECT_TRUE(handler->GetButton("Jump"));
  game.Step();
  // The second frame of the same press: the down edge lasts one frame, while the held state lasts
  // until the release.
  EXPECT_FALSE(handler->GetButtonDown("Jump"));
  EXPECT_TRUE(handler->GetButton("Jump"));
  input().SetButton("Jump", false);
  game.Step();
  EXPECT_TRUE(handler->GetButtonUp("Jump"));
  EXPECT_FALSE(handler->GetButton("Jump"));
}

TEST_F(InputHandler, MobileReadsTheStickAndTheVirtualButtons) {
  Load("Mobile");
  EXPECT_TRUE(controls().activeFlag());
  EXPECT_FALSE(handler->cursorLock->enabled());

  input().SetAxis("Horizontal", 1);  // the keyboard's axes do not count on touch controls
  // 90 pixels up on a stick of radius 100 gives 90 / 100 = 0.9 on the vertical axis and nothing on
  // the horizontal.
  input().Touch(0, kStickCentre + engine::Vector2(0, 90));
  game.Step();
  EXPECT_NEAR(handler->Vertical(), 0.9f, 1e-3f);
  EXPECT_NEAR(handler->Horizontal(), 0, 1e-3f);

  input().SetButton("Fire", true);  // nor do the engine's buttons
  game.Step();
  EXPECT_FALSE(handler->GetButton("Fire"));
  // The finger presses the on-screen button, which holds the virtual "Fire" that the handler reads
  // in this mode.
  input().Touch(1, kLookButton);
  game.Step();
  EXPECT_TRUE(handler->GetButtonDown("Fire"));
  game.Step();
  EXPECT_FALSE(handler->GetButtonDown("Fire"));
  EXPECT_TRUE(handler->GetButton("Fire"));
  input().Lift(1);
  game.Step();
  EXPECT_TRUE(handler->GetButtonUp("Fire"));

  input().Lift(0);
  game.Step();
  EXPECT_FLOAT_EQ(handler->Vertical(), 0);
}

TEST_F(InputHandler, AnUnknownInputTypeReadsNothing) {
  Load("PC");
  handler->SetInputType(static_cast<InputType>(7));
  input().SetAxis("Horizontal", 1);
  input().SetButton("Jump", true);
  // The engine's axis and button and the virtual button are all active now, so the zeros below can
  // only mean that neither source is consulted for this type.
  game.world().System<engine::VirtualInput>().Press("Jump");
  game.Step();
  EXPECT_FLOAT_EQ(handler->Horizontal(), 0);
  EXPECT_FLOAT_EQ(handler->Vertical(), 0);
  EXPECT_FALSE(handler->GetButton("Jump"));
  EXPECT_FALSE(handler->GetButtonDown("Jump"));
  EXPECT_FALSE(handler->GetButtonUp("Jump"));
}

TEST_F(InputHandler, TheAppsChoiceReplacesTheConfiguredType) {
  // The override is static and outlives this test's world. It is cleared right after loading, or
  // handlers in later tests would start as Mobile too.
  VHInputHandler::SetInputTypeOverride(InputType::Mobile);
  Load("PC");  // the handler starts in here
  VHInputHandler::SetInputTypeOverride(std::nullopt);
  EXPECT_EQ(handler->inputType(), InputType::Mobile);
  EXPECT_TRUE(controls().activeFlag());
}

TEST_F(InputHandler, AnUnknownLookAxisIsReportedEachTimeAndReadsZero) {
  Load("Mobile");
  EXPECT_FLOAT_EQ(Look("Mouse Z"), 0);
  // The call above comes in through the axis provider, this one goes straight to the handler. Each
  // logs one error, which makes the two counted below.
  EXPECT_FLOAT_EQ(handler->HandleAxisInputDelegate("Mouse Z"), 0);
  EXPECT_EQ(game.log().Count("Input <Mouse Z> not recognyzed."), 2);
  for (const engine::LogLine& line : game.log().Lines()) {
    if (line.text == "Input <Mouse Z> not recognyzed.") {
      EXPECT_EQ(line.level, engine::LogLevel::Error);
      EXPECT_EQ(line.context, handler->DisplayName());
    }
  }
}

TEST_F(InputHandler, MobileLooksWithTheMouseUntilAFingerIsOnTheScreen) {
  Load("Mobile");
  input().SetAxis("Mouse X", 2.5f);
  input().SetAxis("Mouse Y", -1);
  game.Step();
  // Mouse axes pass through unscaled: 2.5 stays 2.5 although the touch sensitivity is 0.5.
  EXPECT_FLOAT_EQ(Look("Mouse X"), 2.5f);
  EXPECT_FLOAT_EQ(Look("Mouse Y"), -1);

  // A finger on the stick only: the look pads hold nothing.
  input().Touch(0, kStickCentre);
  game.Step();
  // The mouse axes are still set to 2.5 and -1, so zero shows that a finger anywhere switches the
  // source from the mouse to the pads.
  EXPECT_FLOAT_EQ(Look("Mouse X"), 0);
  EXPECT_FLOAT_EQ(Look("Mouse Y"), 0);
}

// Escape frees the cursor to reach a slider; a mouse acting as a finger drags the stick. Neither
// may swing the camera on the way.
TEST_F(InputHandler, TheMouseTurnsTheCameraOnlyThroughALockedCursorThatIsNoFinger) {
  struct Case {
    const char* inputType;
    engine::CursorMode cursor;
    bool mouseAsTouch;
    bool looks;
  };
  // Each input type gets the same three states, and only a captured cursor with the mouse not
  // acting as a finger may look.
  const Case cases[] = {
      {"PC", engine::CursorMode::Captured, false, true},
      {"PC", engine::CursorMode::Free, false, false},
      {"PC", engine::CursorMode::Captured, true, false},
      {"Mobile", engine::CursorMode::Captured, false, true},
      {"Mobile", engine::CursorMode::Free, false, false},
      {"Mobile", engine::CursorMode::Captured, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.inputType) + (c.mouseAsTouch ? ", mouse as touch" : "") +
                 (c.cursor == engine::CursorMode::Captured ? ", locked" : ", free"));
    // Every case gets its own world, so no cursor state or mouse movement carries over from the
    // one before.
    PlayerTestWorld fresh;
    fresh.Load(Controls(c.inputType, true));
    fresh.Step();
    engine::InputManager& input = fresh.world().System<engine::InputManager>();
    input.SetMouseAsTouch(c.mouseAsTouch);
    input.cursor().SetLockState(c.cursor);
    fresh.Find("Player").GetComponent<CursorLock>()->SetEnabled(false);  // keeps the state set here
    input.simulation().MoveMouse({40, 0});
    fresh.Step();
    const float look = fresh.world().System<engine::AxisInput>().Get("Mouse X");
    // Only whether the camera turns is compared; the amount is printed to help when a case fails.
    EXPECT_EQ(look != 0, c.looks) << look;
  }
}

TEST_F(InputHandler, TheLookPadFollowsItsOwnFinger) {
  Load("Mobile");
  input().Touch(0, kStickCentre);  // first finger: the stick
  game.Step();
  input().Touch(1, kLookPad);  // second finger: the pad, pointer id 1
  game.Step();
  input().Touch(1, kLookPad + engine::Vector2(30, -10));
  game.Step();
  EXPECT_EQ(VHTouchLook::TouchDist, engine::Vector2(30, -10));
  // The drag times the sensitivity: 30 * 0.5 = 15, and -10 * 0.5 = -5 for the other axis.
  EXPECT_FLOAT_EQ(Look("Mouse X"), 15);
  EXPECT_FLOAT_EQ(Look("Mouse Y"), -5);
  // The distance is the movement since the previous frame and not since the press, so a finger
  // that rests gives zero even far from where it landed.
  game.Step();  // held still
  EXPECT_EQ(VHTouchLook::TouchDist, engine::Vector2(0));

  input().Lift(1);
  game.Step();
  EXPECT_EQ(VHTouchLook::TouchDist, engine::Vector2(0));
}

// The look finger is found by its id, so the stick finger lifting (which moves the look finger to
// the front of the touch list) neither jumps the look nor stops it.
TEST_F(InputHandler, TheLookPadKeepsItsFingerWhenTheStickFingerLifts) {
  Load("Mobile");
  input().Touch(0, kStickCentre);
  game.Step();
  input().Touch(1, kLookPad);
  game.Step();
  input().Lift(0);
  // The fingers are 800 pixels apart in x, so mixing them up would show as a huge distance.
  // Several frames are checked because the jump might come later than the lift itself.
  for (int frame = 0; frame < 3; ++frame) {
    game.Step();
    EXPECT_EQ(VHTouchLook::TouchDist, engine::Vector2(0)) << "frame " << frame << " after the lift";
  }
  // The drag after the lift shows that the pad still follows the finger, since zeros alone would
  // also come from a pad that had stopped.
  input().Touch(1, kLookPad + engine::Vector2(8, 6));
  game.Step();
  EXPECT_EQ(VHTouchLook::TouchDist, engine::Vector2(8, 6));
  EXPECT_FLOAT_EQ(Look("Mouse X"), 4);
}

TEST_F(InputHandler, APressOnTheLookPadStartsFromWhereItLandsWithoutAJump) {
  Load("Mobile");
  input().Touch(0, kLookPad);
  game.Step();
  EXPECT_EQ(VHTouchLook::TouchDist, engine::Vector2(0)) << "first press";
  input().Lift(0);
  game.Step();
  // This is (1100, 250), still on the pad. A position left over from the first press would show up
  // as a distance of (200, -150).
  const engine::Vector2 elsewhere = kLookPad + engine::Vector2(200, -150);
  input().Touch(0, elsewhere);
  game.Step();
  EXPECT_EQ(VHTouchLook::TouchDist, engine::Vector2(0)) << "second press, away from the first";
  input().Touch(0, elsewhere + engine::Vector2(5, 0));
  game.Step();
  EXPECT_EQ(VHTouchLook::TouchDist, engine::Vector2(5, 0));
}

TEST_F(InputHandler, ReleasingTheLookPadMidMoveStopsTheLookAtItsNextFrame) {
  Load("Mobile");
  input().Touch(0, kStickCentre);  // keeps a finger on the screen, so the look reads the pads
  input().Touch(1, kLookPad);
  game.Step();
  input().Touch(1, kLookPad + engine::Vector2(40, 0));
  game.Step();
  ASSERT_EQ(VHTouchLook::TouchDist, engine::Vector2(40, 0));
  input().Lift(1);
  game.Step();
  // The first frame brings the release and this one is the pad's next; the distance has to be zero
  // by the end of it.
  game.Step();
  EXPECT_EQ(VHTouchLook::TouchDist, engine::Vector2(0));
  EXPECT_FLOAT_EQ(Look("Mouse X"), 0);
}

TEST_F(InputHandler, TheLookPadPressedWithTheMouseFollowsTheMouse) {
  Load("Mobile");
  // The position is set before the button goes down, so that the press lands on the pad. No finger
  // is involved, so the pad has to take its movement from the mouse.
  input().SetMousePosition(kLookPad);
  input().SetKey(engine::Key::Mouse0, true);
  game.Step();
  auto* pad = game.Find("Screen/Controls/Look Pad").GetComponent<VHTouchLook>();
  ASSERT_TRUE(pad->pressed());
  input().SetMousePosition(kLookPad + engine::Vector2(-40, 25));
  game.Step();
  EXPECT_EQ(VHTouchLook::TouchDist, engine::Vector2(-40, 25));
  input().SetKey(engine::Key::Mouse0, false);
  game.Step();
  EXPECT_FALSE(pad->pressed());
}

TEST_F(InputHandler, AHeldLookButtonTurnsItsDragsIntoLookDistance) {
  // Without a look pad in the scene, the distance below can only come from the button's handler.
  Load("Mobile", false);
  auto* button = game.Find("Screen/Controls/Look Button").GetComponent<VHButtonTouchHandler>();
  input().Touch(0, kLookButton);
  game.Step();
  ASSERT_TRUE(button->isPressed());
  input().Touch(0, kLookButton + engine::Vector2(12, 4));
  game.Step();
  EXPECT_EQ(VHTouchLook::TouchDist, engine::Vector2(12, 4));
  EXPECT_FLOAT_EQ(Look("Mouse X"), 6);
  input().Lift(0);
  game.Step();
  EXPECT_EQ(VHTouchLook::TouchDist, engine::Vector2(0));
  EXPECT_FALSE(button->isPressed());
}

TEST_F(InputHandler, AHeldLookButtonLooksAlsoBesideALookPad) {
  // The pad is present but untouched here, and it must not overwrite the button's distance in the
  // shared TouchDist with its own zero.
  Load("Mobile", true);
  input().Touch(0, kLookButton);
  game.Step();
  input().Touch(0, kLookButton + engine::Vector2(12, 4));
  game.Step();
  EXPECT_EQ(VHTouchLook::TouchDist, engine::Vector2(12, 4));
  EXPECT_FLOAT_EQ(Look("Mouse X"), 6);
  EXPECT_FLOAT_EQ(Look("Mouse Y"), 2);
}

TEST_F(InputHandler, ALookButtonLooksOnlyWhileItsVirtualButtonIsHeld) {
  Load("Mobile", true);
  auto* button = game.Find("Screen/Controls/Look Button").GetComponent<VHButtonTouchHandler>();
  input().Touch(0, kLookButton);
  game.Step();
  ASSERT_TRUE(button->isPressed());
  // The button lets go of "Fire" while the finger stays on it and drags on.
  game.test.Create("Switch").AddComponent<SwitchOffInPhysicsStep>().target =
      game.Find("Screen/Controls/Look Button").GetComponent<engine::OnScreenButton>();
  game.Step();
  // Disabling the on-screen button released "Fire", and the touch handler has to notice this
  // although its finger never lifted.
  ASSERT_FALSE(button->isPressed());
  // The same drag counts as (12, 4) in the tests above, so the zero below is due to the released
  // button alone.
  input().Touch(0, kLookButton + engine::Vector2(12, 4));
  game.Step();
  EXPECT_EQ(VHTouchLook::TouchDist, engine::Vector2(0));
  EXPECT_FLOAT_EQ(Look("Mouse X"), 0);
}

TEST_F(InputHandler, TheCameraGetsItsAxesBackWhenTheHandlerGoes) {
  Load("Mobile");
  input().SetAxis("Mouse Z", 3);  // a name only the engine's provider knows
  game.Step();
  EXPECT_FLOAT_EQ(Look("Mouse Z"), 0);
  // Destroyed at once and read without another step, so the provider has to be given back during
  // the destruction itself.
  game.world().DestroyNow(game.Find("Player"));
  EXPECT_FLOAT_EQ(Look("Mouse Z"), 3);
}

// The first handler goes first: with a chain of "previous providers" the second would hand the
// axes back to the freed first one.
TEST_F(InputHandler, HandlersDestroyedOutOfCreationOrderLeaveTheCameraWithTheEnginesAxes) {
  Load("Mobile");
  engine::SceneObject& second = game.test.Create("Second Player");
  second.AddComponent<CursorLock>();
  // This handler has no controls assigned and gets its type in code; it is here only to answer for
  // the look axes, where "Mouse Z" reads zero instead of the engine's 3.
  second.AddComponent<VHInputHandler>().SetInputType(InputType::Mobile);
  input().SetAxis("Mouse Z", 3);
  game.Step();
  EXPECT_FLOAT_EQ(Look("Mouse Z"), 0) << "the second handler answers";

  game.world().Destroy(game.Find("Player"));
  game.Step();
  EXPECT_FLOAT_EQ(Look("Mouse Z"), 0) << "the second handler still answers";
  game.world().Destroy(second);
  game.Step();
  EXPECT_FLOAT_EQ(Look("Mouse Z"), 3);
}

TEST(CursorLockTest, EscapeTogglesTheLockFromTheNextFrame) {
  PlayerTestWorld game;
  auto& lock = game.test.Create("Player").AddComponent<CursorLock>();
  auto& manager = game.world().System<engine::InputManager>();
  // Sets the key and runs exactly one frame, so each call below stands for one frame of the
  // toggle.
  auto escape = [&](bool held) {
    manager.simulation().SetKey(engine::Key::Escape, held);
    game.Step();
  };
  escape(true);  // goes down: locked this frame, unlocked from the next
  EXPECT_EQ(manager.cursor().cursorMode(), engine::CursorMode::Captured);
  EXPECT_FALSE(manager.cursor().visible());
  EXPECT_FALSE(lock.isCursorLocked);
  // Letting go does not toggle again. This frame only applies the flag that the press has changed
  // to the cursor.
  escape(false);
  EXPECT_EQ(manager.cursor().cursorMode(), engine::CursorMode::Free);
  EXPECT_TRUE(manager.cursor().visible());
  escape(true);  // the second press
  // The press flips the flag back to locked, and the cursor is captured again in this following
  // frame.
  escape(false);
  EXPECT_TRUE(lock.isCursorLocked);
  EXPECT_EQ(manager.cursor().cursorMode(), engine::CursorMode::Captured);
}

}  // namespace
}  // namespace player_test
