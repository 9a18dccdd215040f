/*
 * Tests the on-screen stick and button from finger to virtual input. Simulated touches go into the
 * InputManager, Step passes them through the UI to the controls, and the controls write to
 * VirtualInput, which the tests read back. Input therefore needs a Step before it shows, while
 * disabling a control acts at once. The last test stands apart from the fixture and checks only
 * the registered names.
 */
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/input/InputRegistration.h"
#include "engine/input/OnScreenButton.h"
#include "engine/input/OnScreenStick.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/input/InputTestSupport.h"

namespace engine::testing {
namespace {

// A 1280x720 screen with a stick in the lower left (centre 200,200, radius 100 pixels) and a
// fire button in the lower right, driven by simulated fingers through the input manager and the UI.
class OnScreenControls : public ::testing::Test {
 protected:
  OnScreenControls() {
    // The returned reference is dropped; the call matters only for asking for the UI system before
    // the canvas and its elements are made.
    test.world().System<UiSystem>();
    SceneObject& canvas = test.Create("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaling>().SetScalingMode(CanvasScaling::ScaleMode::FixedPixels);
    canvas.AddComponent<UiRect>();
    // The lower left corner is at 100,100 and the size is 200 by 200, which gives the centre
    // 200,200 and the radius 100 that the expected values rely on.
    stick = &Element("Stick", {100, 100}, {200, 200}, canvas).AddComponent<OnScreenStick>();
    knob = &Element("Knob", {0, 0}, {40, 40}, stick->sceneObject());
    auto* knobRect = knob->GetComponent<UiRect>();
    // Replaces the corner anchors from Element with centred ones, so the knob's anchorOffset is
    // its distance from the middle of the stick and zero means at rest.
    knobRect->SetAnchorFrom(Vector2(0.5f));
    knobRect->SetAnchorTo(Vector2(0.5f));
    knobRect->SetPivot(Vector2(0.5f));
    stick->handle = knobRect;
    fire = &Element("FireButton", {1100, 100}, {100, 100}, canvas).AddComponent<OnScreenButton>();
  }

  SceneObject& Element(const std::string& name, const Vector2& position, const Vector2& size,
                       SceneObject& parent) {
    SceneObject& object = test.Create(name);
    object.transform().SetParent(&parent.transform(), false);
    auto& rect = object.AddComponent<UiRect>();
    // With anchors and pivot at zero, position is the element's lower left corner measured from
    // that of its parent.
    rect.SetAnchorFrom(Vector2(0));
    rect.SetAnchorTo(Vector2(0));
    rect.SetPivot(Vector2(0));
    rect.SetAnchorOffset(position);
    rect.SetSizeAdjust(size);
    object.AddComponent<Image>();
    return object;
  }

  // Held, down and up as three digits: "110" is the frame of the press, "100" a hold and "001" the
  // release.
  std::string FireEdges() const {
    const VirtualInput& buttons = virtualInput();
    return std::to_string(buttons.GetButton("Fire")) + std::to_string(buttons.GetButtonDown("Fire")) +
           std::to_string(buttons.GetButtonUp("Fire"));
  }
  VirtualInput& virtualInput() const { return test.world().System<VirtualInput>(); }
  // Also used for the mouse, since it returns the whole simulation.
  InputSimulation& fingers() { return test.world().System<InputManager>().simulation(); }

  // Mutable so that the const virtualInput() can hand out a VirtualInput that may be changed.
  mutable TestWorld test;
  OnScreenStick* stick = nullptr;
  SceneObject* knob = nullptr;
  OnScreenButton* fire = nullptr;
};

TEST_F(OnScreenControls, TheStickFollowsItsFingerFeedsTheVirtualAxesAndReturnsToZeroOnRelease) {
  // 50 pixels right of the centre with a radius of 100 gives 0.5.
  fingers().Touch(1, {250, 200});
  test.Step();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
  EXPECT_FLOAT_EQ(virtualInput().GetAxis("Horizontal"), 0.5f);

  // 200 pixels above the centre would be 2.0, so the value is cut to 1 and the knob stops 100
  // pixels up. The stick keeps following its finger although the touch is now outside its
  // rectangle.
  fingers().Touch(1, {200, 400});  // dragged out of the stick's area
  test.Step();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
  EXPECT_FLOAT_EQ(stick->Vertical(), 1.0f) << "kept on the rim";
  EXPECT_FLOAT_EQ(virtualInput().GetAxis("Vertical"), 1.0f);
  EXPECT_EQ(knob->GetComponent<UiRect>()->anchorOffset(), Vector2(0, 100));

  fingers().Touch(2, {1150, 150});  // a second finger on the fire button leaves the stick alone
  test.Step();
  EXPECT_FLOAT_EQ(stick->Vertical(), 1.0f);

  fingers().Lift(1);
  test.Step();
  EXPECT_EQ(stick->Direction(), Vector2(0));
  EXPECT_EQ(virtualInput().GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(virtualInput().GetAxis("Vertical"), 0.0f);
  EXPECT_EQ(knob->GetComponent<UiRect>()->anchorOffset(), Vector2(0));
}

TEST_F(OnScreenControls, TheButtonHoldsItsVirtualButtonWhileAFingerIsOnIt) {
  std::vector<std::string> seen;
  test.Step();
  fingers().Touch(5, {1150, 150});
  test.Step();
  seen.push_back(FireEdges());
  test.Step();
  seen.push_back(FireEdges());
  // The button belongs to the finger that pressed it, so leaving its area gives no up edge; only
  // the lift does.
  fingers().Touch(5, {600, 400});  // slides off: still held until lifted
  test.Step();
  seen.push_back(FireEdges());
  fingers().Lift(5);
  test.Step();
  seen.push_back(FireEdges());
  test.Step();
  seen.push_back(FireEdges());
  EXPECT_EQ(seen, (std::vector<std::string>{"110", "100", "100", "001", "000"}));
}

TEST_F(OnScreenControls, DisablingAHeldButtonOrStickLetsGo) {
  fingers().Touch(1, {250, 200});
  fingers().Touch(2, {1150, 150});
  test.Step();
  ASSERT_TRUE(virtualInput().GetButton("Fire"));
  // Both fingers are still down and no Step follows, so the controls have to let go inside
  // SetEnabled itself. Without that, Fire and the axis would stay set with no control left to
  // clear them.
  fire->SetEnabled(false);
  stick->SetEnabled(false);
  EXPECT_FALSE(virtualInput().GetButton("Fire"));
  EXPECT_TRUE(virtualInput().GetButtonUp("Fire"));
  EXPECT_EQ(virtualInput().GetAxis("Horizontal"), 0.0f);
}

TEST_F(OnScreenControls, TheMouseWorksTheControlsToo) {
  InputSimulation& mouse = fingers();
  // The pointer has to be over the button, whose area runs from 1100,100 to 1200,200, when the
  // mouse button goes down.
  mouse.SetMousePosition({1150, 150});
  mouse.SetKey(Key::Mouse0, true);
  test.Step();
  EXPECT_TRUE(virtualInput().GetButtonDown("Fire"));
  mouse.SetKey(Key::Mouse0, false);
  test.Step();
  EXPECT_TRUE(virtualInput().GetButtonUp("Fire"));
}

TEST(OnScreenControlContent, ControlsLoadByName) {
  TestWorld test;
  RegisterInput(test.world());
  // Types, fields and operations are looked up by string here, so renaming one in the registration
  // fails this test even though the C++ code still compiles.
  ASSERT_NE(TypesOf(test.world()).Find("OnScreenStick"), nullptr);
  const TypeInfo& button = *TypesOf(test.world()).Find("OnScreenButton");
  EXPECT_NE(button.FindField("buttonName"), nullptr);
  EXPECT_NE(button.FindOperation("Press"), nullptr);
  EXPECT_NE(TypesOf(test.world()).Find("OnScreenStick")->FindField("axisOptions"), nullptr);
}

}  // namespace
}  // namespace engine::testing
