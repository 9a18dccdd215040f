/*
 * Drives toggles through direct setter calls and simulated taps, and compares the notifications
 * heard with the exact list expected. The group tests share one three-toggle fixture that logs
 * into a single list, so the order across toggles is checked as well as each state. Each test
 * builds its own world, and the group tests step it once or tap before judging, because the group
 * settles its state in a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/ui/UiTestWorld.h"

namespace engine::testing {
namespace {

// Three quality toggles in one group, as an options screen has them; every notification is
// written down as "name:state".
struct ToggleSet {
  // The listeners capture `this`, so the set must stay where it was built: a copy or a move would
  // leave them writing to the old object.
  explicit ToggleSet(UiTestWorld& world, bool allowNone = false) {
    SceneObject& groupObject = world.Element("group", {0, 0}, {300, 100});
    group = &groupObject.AddComponent<ToggleGroup>();
    group->SetAllowNone(allowNone);
    for (const char* name : {"high", "medium", "low"}) {
      SceneObject& object =
          world.Element(name, {100.0f * static_cast<float>(toggles.size()), 0}, {100, 100}, &groupObject);
      object.AddComponent<Image>();
      Toggle& toggle = object.AddComponent<Toggle>();
      // The list is empty only in the first pass, so "high" starts on and the others off. This is
      // settled before joining the group and before listening, which keeps setup out of the log.
      toggle.SetIsOnWithoutNotify(toggles.empty());
      toggle.SetGroup(group);
      toggle.valueChanged().AddListener(
          [this, name](bool on) { heard.push_back(std::string(name) + (on ? ":on" : ":off")); });
      toggles.push_back(&toggle);
    }
  }

  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<std::string> heard;
};

TEST(ToggleGroupNotification, SwitchesTheOthersOffBeforeNotifyingTheOneSwitchedOn) {
  UiTestWorld world;
  ToggleSet set(world);
  world.test.Step();
  ASSERT_TRUE(set.heard.empty()) << "settling the editor states notifies nobody";

  set.toggles[2]->SetIsOn(true);
  EXPECT_EQ(set.heard, (std::vector<std::string>{"high:off", "low:on"}));
  EXPECT_FALSE(set.toggles[0]->isOn());

  set.heard.clear();
  set.toggles[2]->SetIsOn(true);
  EXPECT_TRUE(set.heard.empty()) << "no change, no notification";

  world.Tap({150, 50});  // a player picks "medium"
  EXPECT_EQ(set.heard, (std::vector<std::string>{"low:off", "medium:on"}));
  EXPECT_EQ(set.group->ActiveToggles(), std::vector<Toggle*>{set.toggles[1]});
}

TEST(ToggleGroupNotification, RefusesToSwitchTheLastOneOffUnlessAllowed) {
  for (const bool allowNone : {false, true}) {
    UiTestWorld world;
    ToggleSet set(world, allowNone);
    world.test.Step();
    world.Tap({50, 50});  // clicking the toggle that is on
    EXPECT_EQ(set.toggles[0]->isOn(), !allowNone);
    EXPECT_EQ(set.heard, allowNone ? std::vector<std::string>{"high:off"} : std::vector<std::string>{})
        << "allowNone " << allowNone;
  }
}

TEST(ToggleGroupNotification, StartSwitchesTheFirstOnWhenTheGroupMustHaveOne) {
  UiTestWorld world;
  // Allowing none at first lets the only active toggle be switched off. The rule is tightened
  // afterwards, and the group stays empty until the next frame.
  ToggleSet set(world, true);
  set.toggles[0]->SetIsOnWithoutNotify(false);
  set.group->SetAllowNone(false);
  ASSERT_FALSE(set.group->AnyTogglesOn());

  world.test.Step();
  EXPECT_EQ(set.group->ActiveToggles(), std::vector<Toggle*>{set.toggles[0]});
  EXPECT_EQ(set.heard, std::vector<std::string>{"high:on"});
}

TEST(ToggleNotification, OnlyRealChangesNotifyAndTheCheckMarkFollows) {
  UiTestWorld world;
  SceneObject& object = world.Element("shadows", {0, 0}, {50, 50});
  object.AddComponent<Image>();
  SceneObject& mark = world.Element("mark", {0, 0}, {50, 50}, &object);
  Image& check = mark.AddComponent<Image>();
  // The mark covers the whole toggle, so it must not take the taps meant for its parent.
  check.SetTakesPointer(false);
  Toggle& toggle = object.AddComponent<Toggle>();
  toggle.SetGraphic(&check);
  std::vector<bool> heard;
  toggle.valueChanged().AddListener([&](bool on) { heard.push_back(on); });

  toggle.SetIsOn(true);  // already on
  toggle.SetIsOnWithoutNotify(false);
  // The silent setter still updates the mark, and does so without a frame in between.
  EXPECT_FLOAT_EQ(check.fadeAlpha(), 0);
  toggle.SetIsOn(false);
  world.Tap({25, 25});
  toggle.SetInteractable(false);
  world.Tap({25, 25});
  EXPECT_EQ(heard, std::vector<bool>{true}) << "only the first tap changed the state";
  EXPECT_TRUE(toggle.isOn());
  EXPECT_FLOAT_EQ(check.fadeAlpha(), 1);
}

}  // namespace
}  // namespace engine::testing
