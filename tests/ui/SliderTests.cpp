#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/ui/UiTestWorld.h"

namespace engine::testing {
namespace {

// A horizontal slider as menus build it: a background, a fill area with the fill, and a handle
// area (200 units wide, from x = 100) with a 20-unit handle.
struct SliderSet {
  explicit SliderSet(UiTestWorld& world) {
    SceneObject& root = world.Element("slider", {100, 100}, {200, 20});
    root.AddComponent<Image>();
    SceneObject& fillArea = world.Element("fill area", {0, 0}, {200, 20}, &root);
    SceneObject& fillObject = world.Element("fill", {0, 0}, {0, 0}, &fillArea);
    fillObject.AddComponent<Image>().SetTakesPointer(false);
    SceneObject& handleArea = world.Element("handle area", {0, 0}, {200, 20}, &root);
    SceneObject& handleObject = world.Element("handle", {0, 0}, {20, 20}, &handleArea);
    handleObject.GetComponent<UiRect>()->SetPivot({0.5f, 0.5f});
    handleObject.AddComponent<Image>();
    fill = fillObject.GetComponent<UiRect>();
    handle = handleObject.GetComponent<UiRect>();
    slider = &root.AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->valueChanged().AddListener([this](float value) { heard.push_back(value); });
  }

  Slider* slider = nullptr;
  UiRect* fill = nullptr;
  UiRect* handle = nullptr;
  std::vector<float> heard;
};

TEST(SliderNotification, NotifiesOnlyWhenTheClampedValueChanges) {
  UiTestWorld world;
  SliderSet set(world);
  Slider& slider = *set.slider;
  slider.SetMaxValue(10);
  slider.SetValue(0);     // unchanged
  slider.SetValue(3.5f);  // changed
  slider.SetValue(3.5f);  // unchanged
  slider.SetValue(25);    // clamped to 10
  slider.SetValue(11);    // clamped to 10 again: unchanged
  slider.SetWholeNumbers(true);
  slider.SetValue(4.4f);  // rounded to 4
  slider.SetValueWithoutNotify(7);
  slider.SetMinValue(8);  // the value follows the range up
  EXPECT_EQ(set.heard, (std::vector<float>{3.5f, 10, 4, 8}));
  EXPECT_FLOAT_EQ(slider.value(), 8);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0);
}

TEST(SliderNotification, AnchorsTheFillAndTheHandleAtTheValue) {
  UiTestWorld world;
  SliderSet set(world);
  set.slider->SetValue(0.25f);
  EXPECT_EQ(set.fill->anchorFrom(), Vector2(0, 0));
  EXPECT_EQ(set.fill->anchorTo(), Vector2(0.25f, 0));
  EXPECT_EQ(set.handle->anchorFrom().x, 0.25f);
  EXPECT_EQ(set.handle->anchorTo().x, 0.25f);
  set.slider->SetDirection(Slider::Direction::RightToLeft);
  EXPECT_EQ(set.fill->anchorFrom().x, 0.75f);
  EXPECT_EQ(set.fill->anchorTo().x, 1);
}

TEST(SliderDragging, FollowsThePointerAlongTheHandleAreaAlsoOutsideTheSlider) {
  UiTestWorld world;
  SliderSet set(world);
  world.test.Step();

  world.Press({200, 110});  // the middle of the track, away from the handle at its left end
  world.Move({250, 110});
  world.Move({260, 400});  // far above the slider: still dragging
  world.Move({900, 400});  // past its right end
  world.Release({900, 400});
  world.Move({150, 110});  // released: no effect

  EXPECT_EQ(set.heard, (std::vector<float>{0.5f, 0.75f, 0.8f, 1}));
  world.test.Step();
  EXPECT_FLOAT_EQ(set.handle->screenRect().center().x, 300) << "the handle sits at the right end";
}

TEST(SliderDragging, GrabbingTheHandleKeepsItUnderTheFingerAndANonInteractableSliderIgnoresIt) {
  UiTestWorld world;
  SliderSet set(world);
  set.slider->SetValue(0.5f);
  set.heard.clear();
  world.test.Step();

  world.Press({205, 110});  // 5 units right of the handle's centre at 200
  EXPECT_TRUE(set.heard.empty()) << "grabbing the handle does not move it";
  world.Move({245, 110});
  EXPECT_EQ(set.heard, std::vector<float>{0.7f});
  world.Release({245, 110});

  set.slider->SetInteractable(false);
  world.Press({120, 110});
  world.Move({130, 110});
  world.Release({130, 110});
  EXPECT_EQ(set.heard.size(), 1u);
}

}  // namespace
}  // namespace engine::testing
