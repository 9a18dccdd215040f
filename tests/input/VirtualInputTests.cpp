/*
 * Tests the named buttons and axes that on-screen controls write to. Press and Release change the
 * answers at once, without waiting for a Step; Step only ends the down and up edges. An axis keeps
 * what was set, and a name that was not set falls back to the InputManager's axis.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/VirtualInput.h"
#include "tests/input/InputTestSupport.h"

namespace engine::testing {
namespace {

// Held, down and up as three digits.
std::string Edges(const VirtualInput& buttons, const char* name) {
  return std::to_string(buttons.GetButton(name)) + std::to_string(buttons.GetButtonDown(name)) +
         std::to_string(buttons.GetButtonUp(name));
}

TEST(VirtualButtons, AnswerHeldDownAndUpForTheFrameOfThePressAndOfTheRelease) {
  TestWorld test;
  VirtualInput& buttons = test.world().System<VirtualInput>();
  std::vector<std::string> seen;
  test.Step();
  buttons.Press("Fire");
  seen.push_back(Edges(buttons, "Fire"));
  test.Step();
  seen.push_back(Edges(buttons, "Fire"));
  // The up edge shows before the next Step, in the frame of the release itself.
  buttons.Release("Fire");
  seen.push_back(Edges(buttons, "Fire"));
  test.Step();
  seen.push_back(Edges(buttons, "Fire"));
  EXPECT_EQ(seen, (std::vector<std::string>{"110", "100", "001", "000"}));
}

TEST(VirtualButtons, ComeUpWhenTheLastOfTwoHoldersLetsGo) {
  TestWorld test;
  VirtualInput& buttons = test.world().System<VirtualInput>();
  // Two presses stand for two holders, such as two controls on the same name. The first release
  // leaves one, so the button stays held with no up edge.
  buttons.Press("Fire");
  buttons.Press("Fire");
  test.Step();
  buttons.Release("Fire");
  EXPECT_EQ(Edges(buttons, "Fire"), "100");
  test.Step();
  buttons.Release("Fire");
  EXPECT_EQ(Edges(buttons, "Fire"), "001");
  buttons.Release("Fire");  // one release too many changes nothing
  test.Step();
  EXPECT_EQ(Edges(buttons, "Fire"), "000");
}

TEST(VirtualButtons, APressAndReleaseInOneFrameIsDownAndUpButNotHeld) {
  TestWorld test;
  VirtualInput& buttons = test.world().System<VirtualInput>();
  buttons.Press("Jump");
  buttons.Release("Jump");
  // Both edges are kept although nothing holds the button any more, so a tap within one frame can
  // still be noticed.
  EXPECT_EQ(Edges(buttons, "Jump"), "011");
  EXPECT_EQ(Edges(buttons, "Reload"), "000") << "never pressed";
}

TEST(VirtualAxes, HoldTheirValueAndAnUnsetNameReadsTheInputManagersAxis) {
  TestWorld test;
  VirtualInput& axes = test.world().System<VirtualInput>();
  InputManager& input = test.world().System<InputManager>();
  // 10 pixels at 0.1 each give 1.0 through the fallback. Once SetAxis is called, its value hides
  // the mouse axis and outlasts the Step.
  input.simulation().MoveMouse({10, 0});
  test.Step();
  EXPECT_FLOAT_EQ(axes.GetAxis("Mouse X"), 1.0f);
  axes.SetAxis("Mouse X", -0.25f);
  EXPECT_FLOAT_EQ(axes.GetAxis("Mouse X"), -0.25f);
  test.Step();
  EXPECT_FLOAT_EQ(axes.GetAxis("Mouse X"), -0.25f) << "kept until the control sets another value";
}

}  // namespace
}  // namespace engine::testing
