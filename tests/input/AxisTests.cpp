/*
 * Feeds simulated keys, sticks and mouse movement into the input manager and checks the axis
 * values read after a frame. Key axes ease towards their target over several frames, gamepad axes
 * are rescaled outside their dead zone, and mouse axes follow the movement of the current frame.
 * When bindings share a name, the value of largest magnitude wins, judged separately for eased and
 * raw readings. The camera reads through AxisInput, which answers from the latest installed
 * provider, or from the manager under its cursor and touch rules.
 */
#include <gtest/gtest.h>

#include "engine/core/AxisInput.h"
#include "tests/input/InputTestSupport.h"

namespace engine::testing {
namespace {

// Builds a set with a single axis and no other axis binding of that name, so no gamepad binding
// can outweigh the eased key value under test.
InputBindings OneKeysAxis(float sensitivity, float gravity, bool snap, float dead = 0.001f) {
  AxisBinding axis = AxisBinding::Make("Horizontal", AxisSource::Keys);
  axis.positive = {Key::D};
  axis.negative = {Key::A};
  axis.sensitivity = sensitivity;
  axis.gravity = gravity;
  axis.snap = snap;
  axis.dead = dead;
  InputBindings bindings;
  bindings.axes = {axis};
  return bindings;
}

TEST(KeysAxes, EaseInAtTheSensitivityAndBackToZeroAtTheGravity) {
  TestWorld test;  // frames of 0.02 s
  InputManager& input = test.world().System<InputManager>();
  input.SetBindings(OneKeysAxis(5, 2, false));
  input.simulation().SetKey(Key::D, true);
  test.Step();
  // Sensitivity 5 over a 0.02 s frame moves the value by 0.1, so five frames reach 0.5 and ten
  // more stop at 1.
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.1f, 1e-5f);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
  test.Step(4);
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.5f, 1e-5f);
  test.Step(10);
  EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f) << "held at the full value, never beyond";

  input.simulation().SetKey(Key::D, false);
  test.Step();
  // Gravity 2 takes 0.04 off per frame, so 25 frames bring the value from 1 to 0.
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.96f, 1e-5f);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
  test.Step(24);
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.0f, 1e-5f);
  // The 25 subtractions may leave a tiny rounding remainder. One more frame must land on zero and
  // not swing past it.
  test.Step();
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

TEST(KeysAxes, SnapJumpsToZeroWhenTheOppositeKeyIsPressed) {
  for (const bool snap : {true, false}) {
    SCOPED_TRACE(snap ? "snap" : "no snap");
    TestWorld test;
    InputManager& input = test.world().System<InputManager>();
    input.SetBindings(OneKeysAxis(5, 2, snap));
    input.simulation().SetKey(Key::D, true);
    test.Step(10);
    input.simulation().SetKey(Key::D, false);
    input.simulation().SetKey(Key::A, true);
    test.Step();
    // Ten frames have filled the axis to 1. With snap it drops to 0 and moves one step of 0.1 the
    // other way; without it, the same step leads from 1 to 0.9. The opposite key thus moves at the
    // sensitivity, not the gravity.
    EXPECT_NEAR(input.GetAxis("Horizontal"), snap ? -0.1f : 0.9f, 1e-5f);
  }
}

TEST(KeysAxes, BothDirectionsHeldCancelOut) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  input.simulation().SetKey(Key::D, true);
  input.simulation().SetKey(Key::A, true);
  test.Step(5);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

TEST(KeysAxes, ValuesInsideTheDeadZoneReadZeroWhileTheEasingGoesOn) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  input.SetBindings(OneKeysAxis(5, 2, false, 0.25f));
  input.simulation().SetKey(Key::D, true);
  test.Step(2);
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f) << "0.2 is inside the dead zone";
  test.Step();
  // The third frame reads the full 0.3, which shows that easing continued below the threshold of
  // 0.25 and that key axes are not rescaled as sticks are.
  EXPECT_NEAR(input.GetAxis("Horizontal"), 0.3f, 1e-5f);
}

TEST(GamepadAxes, TheDeadZoneSilencesSmallDeflectionsAndRescalesTheRest) {
  struct Case {
    float stick;
    float expected;
  };
  // Outside the dead zone the rest of the travel is stretched back to the full range: (0.595 -
  // 0.19) / (1 - 0.19) = 0.405 / 0.81 = 0.5. Sign is kept, and full deflection still gives 1.
  const Case cases[] = {{0.0f, 0.0f},     {0.1f, 0.0f}, {-0.18f, 0.0f}, {0.595f, 0.5f},
                        {-0.595f, -0.5f}, {1.0f, 1.0f}, {-1.0f, -1.0f}};
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();  // default stick dead zone 0.19
  for (const Case& c : cases) {
    input.simulation().SetGamepadAxis(GamepadAxis::LeftX, c.stick);
    test.Step();
    EXPECT_NEAR(input.GetAxis("Horizontal"), c.expected, 1e-5f) << "stick at " << c.stick;
    EXPECT_NEAR(input.GetAxisRaw("Horizontal"), c.expected, 1e-5f) << "stick at " << c.stick;
  }
}

TEST(NamedAxes, ReadTheBindingOfLargestMagnitudeAmongThoseSharingTheName) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  input.simulation().SetGamepadAxis(GamepadAxis::LeftY, 0.595f);
  input.simulation().SetKey(Key::S, true);
  test.Step();
  EXPECT_NEAR(input.GetAxis("Vertical"), 0.5f, 1e-5f) << "the stick's 0.5 beats the S key's first -0.06";
  EXPECT_EQ(input.GetAxisRaw("Vertical"), -1.0f) << "raw, the key's -1 is the larger";
  // At 0.06 per frame the key needs 17 frames to reach -1, so after 30 more it has overtaken the
  // stick's 0.5.
  test.Step(30);
  EXPECT_EQ(input.GetAxis("Vertical"), -1.0f);
}

TEST(MouseAxes, FollowTheFramesMouseMovementWithYUp) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  input.SetScreenSize({800, 600});
  // The two events fall in one frame, so their movements add up to 10 and -5 while the later
  // position wins. Window y grows downwards, so y = 18 becomes 600 - 18 = 582 and the vertical
  // movement becomes +5.
  input.HandleEvent(MouseMotionEvent(100, 20, 6, -3));
  input.HandleEvent(MouseMotionEvent(104, 18, 4, -2));
  test.Step();
  EXPECT_EQ(input.pointerPosition(), Vector2(104, 582));
  EXPECT_EQ(input.mouseDelta(), Vector2(10, 5));
  // The default mouse axes scale by 0.1 per pixel: 10 gives 1.0 and 5 gives 0.5.
  EXPECT_NEAR(input.GetAxis("Mouse X"), 1.0f, 1e-6f);
  EXPECT_NEAR(input.GetAxis("Mouse Y"), 0.5f, 1e-6f);
  test.Step();
  EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f) << "no movement in this frame";
  EXPECT_EQ(input.pointerPosition(), Vector2(104, 582));
}

TEST(AxisProvider, TheCameraReadsTheManagersAxesAndLaterInstallationsStandInUntilTheyGo) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  AxisInput& axes = test.world().System<AxisInput>();
  input.cursor().SetLockState(CursorMode::Captured);  // the camera looks with a captured mouse only
  input.simulation().MoveMouse({-20, 0});
  test.Step();
  EXPECT_NEAR(axes.Get("Mouse X"), -2.0f, 1e-6f);

  AxisInput::Installation first = axes.Install([](std::string_view) { return 1.0f; });
  AxisInput::Installation second = axes.Install([](std::string_view) { return 2.0f; });
  EXPECT_EQ(axes.Get("Mouse X"), 2.0f);
  first.Reset();  // out of installation order: the latest still answers
  EXPECT_EQ(axes.Get("Mouse X"), 2.0f);
  EXPECT_FALSE(first.installed());
  // Assigning an empty handle removes the provider that the old one held. With no installation
  // left, the manager's -2 shows again.
  second = {};
  EXPECT_NEAR(axes.Get("Mouse X"), -2.0f, 1e-6f);
}

TEST(AxisProvider, AnInstallationMayOutliveItsWorld) {
  // Declared outside the world's scope so that the handle is still held when the AxisInput it came
  // from is destroyed.
  AxisInput::Installation kept;
  {
    TestWorld test;
    kept = test.world().System<AxisInput>().Install([](std::string_view) { return 1.0f; });
    EXPECT_TRUE(kept.installed());
  }
  EXPECT_FALSE(kept.installed());
  // Reset on a handle whose world is gone must do nothing.
  kept.Reset();
}

TEST(AxisProvider, TheMouseLooksOnlyThroughALockedCursorThatIsNoFinger) {
  struct Case {
    const char* what;
    CursorMode cursor;
    bool mouseAsTouch;
    float look;  // what the camera reads of 20 pixels to the left
  };
  const Case cases[] = {
      {"a locked cursor looks", CursorMode::Captured, false, -2.0f},
      {"a free cursor points", CursorMode::Free, false, 0.0f},
      {"a confined cursor points", CursorMode::KeptInWindow, false, 0.0f},
      {"a mouse acting as a finger touches", CursorMode::Captured, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world per case keeps cursor mode, touch setting and mouse movement from leaking into
    // the next one.
    TestWorld test;
    InputManager& input = test.world().System<InputManager>();
    input.cursor().SetLockState(c.cursor);
    input.SetMouseAsTouch(c.mouseAsTouch);
    input.simulation().MoveMouse({-20, 0});
    test.Step();
    EXPECT_NEAR(test.world().System<AxisInput>().Get("Mouse X"), c.look, 1e-6f);
    EXPECT_NEAR(input.GetAxis("Mouse X"), -2.0f, 1e-6f) << "the axis itself still reports the mouse";
  }
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  // The cursor is not captured in this world, so a forced value that passed through the mouse rule
  // would read 0.
  input.simulation().SetAxis("Mouse X", 0.5f);
  test.Step();
  EXPECT_FLOAT_EQ(test.world().System<AxisInput>().Get("Mouse X"), 0.5f)
      << "a forced axis is no mouse movement";
}

TEST(NamedAxes, AnUnknownNameReadsZeroWithOneErrorNamingIt) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  test.Step();
  EXPECT_EQ(input.GetAxis("Horizonal"), 0.0f);
  EXPECT_EQ(input.GetAxisRaw("Horizonal"), 0.0f);
  // Two reads, one eased and one raw, share a single report, so code that polls a wrong name in a
  // loop does not flood the log.
  EXPECT_EQ(test.log().Count("Input axis \"Horizonal\" is not set up in settings/input.json"), 1);
}

}  // namespace
}  // namespace engine::testing
