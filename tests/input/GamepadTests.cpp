/*
 * Drives the input manager with a virtual SDL game controller, from plugging in to unplugging.
 * Changes on the pad become SDL events, Pump carries those to the InputManager, and Step makes
 * them visible to the axis and button queries. The gamepad count and the connection message are
 * already checked after Pump, before any Step.
 */
#include <gtest/gtest.h>

#include "tests/input/InputTestSupport.h"

namespace engine::testing {
namespace {

// A gamepad that SDL itself emulates: plugged in and out, moved and pressed through SDL's own
// joystick layer, so the whole path from SDL's events to the named axes is exercised.
class VirtualPadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip leaves started_ false. GoogleTest still calls TearDown after a skip, and the flag
    // keeps it from quitting a subsystem that was not started.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      GTEST_SKIP() << "SDL game controllers unavailable: " << SDL_GetError();
    }
    started_ = true;
  }
  void TearDown() override {
    if (started_) {
      SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
  }

  // Returns SDL's device index, or a negative value on failure. The index is not the instance id,
  // which SDL gives to a joystick separately. The name set here is the one expected in the log
  // messages.
  static int PlugIn() {
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.name = "Test pad";
    return SDL_JoystickAttachVirtualEx(&description);
  }

  static void Pump(InputManager& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      input.HandleEvent(event);
    }
  }

 private:
  bool started_ = false;
};

TEST_F(VirtualPadTest, APadPluggedInWhileRunningDrivesTheAxesAndButtonsUntilUnplugged) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  ASSERT_TRUE(input.OpenGamepads());
  const int deviceIndex = PlugIn();
  ASSERT_GE(deviceIndex, 0) << SDL_GetError();
  Pump(input);
  ASSERT_EQ(input.gamepadCount(), 1);
  EXPECT_TRUE(test.log().Contains("Gamepad connected: Test pad"));

  SDL_Joystick* pad = SDL_JoystickOpen(deviceIndex);
  ASSERT_NE(pad, nullptr);
  // The virtual axes take raw SDL values: 32767 is fully right and -32768 fully up, since SDL's y
  // axis points down. The manager has to flip the sign for Vertical to read 1. 30000 is about 0.92
  // of the trigger's range.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  // The values set above reach the event queue only once SDL updates its joysticks, so this has to
  // come before Pump.
  SDL_JoystickUpdate();
  Pump(input);
  test.Step();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f) << "up is positive";
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  EXPECT_TRUE(input.GetButtonDown("Fire")) << "the trigger pulled past half way";

  // Read before the close, because the handle cannot be used afterwards.
  const SDL_JoystickID instance = SDL_JoystickInstanceID(pad);
  SDL_JoystickClose(pad);
  ASSERT_EQ(SDL_JoystickDetachVirtual(deviceIndex), 0) << SDL_GetError();
  Pump(input);
  test.Step();
  EXPECT_EQ(input.gamepadCount(), 0) << "instance " << instance;
  EXPECT_TRUE(test.log().Contains("Gamepad disconnected: Test pad"));
  // The test never lets go of the A button, so the unplugging itself has to bring Jump up and the
  // axis back to zero.
  EXPECT_TRUE(input.GetButtonUp("Jump"));
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace engine::testing
