/*
 * Checks which element receives a pointer and which calls it gets from press to release. Tests
 * place elements in a UiTestWorld, feed it presses, moves and releases in screen positions, and
 * read back what a PointerRecorder on each element wrote down. The element found at the press owns
 * that pointer id until the release, so later events go to it wherever they happen. The button
 * tests send the same input to a Button and look at its clicks and tints.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTarget.h"
#include "tests/ui/UiTestWorld.h"

namespace engine::testing {
namespace {

// Writes down every pointer call it gets, as a look pad or an on-screen button would see them.
class PointerRecorder : public Component, public PointerTarget {
 public:
  struct Call {
    std::string what;
    int pointerId = 0;
    Vector2 position{0};
    Vector2 delta{0};
  };

  // Names the same four steps that are overridden below; a step handled here needs its bit in this
  // mask as well.
  [[nodiscard]] unsigned TakenPointerSteps() const override {
    return kPointerPress | kPointerRelease | kPointerClick | kPointerDrag;
  }
  void OnPointerPressed(PointerEvent& data) override { Record("down", data); }
  void OnPointerReleased(PointerEvent& data) override { Record("up", data); }
  void OnPointerClicked(PointerEvent& data) override { Record("click", data); }
  void OnPointerDragged(PointerEvent& data) override { Record("drag", data); }

  [[nodiscard]] std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Call& call : calls) {
      names.push_back(call.what);
    }
    return names;
  }

  // In order of arrival, which lets tests pick a call by its index.
  std::vector<Call> calls;

 private:
  // Stores the values and not the event, so the checks can run after the whole gesture is over.
  void Record(const char* what, const PointerEvent& data) {
    calls.push_back({what, data.pointerId, data.position, data.delta});
  }
};

using Names = std::vector<std::string>;

// Two 100x100 elements overlapping in 50..100 x 0..100; "top" is drawn after "bottom".
struct Overlap {
  explicit Overlap(UiTestWorld& world)
      : bottomObject(world.Element("bottom", {0, 0}, {100, 100})),
        topObject(world.Element("top", {50, 0}, {100, 100})) {
    bottomImage = &bottomObject.AddComponent<Image>();
    topImage = &topObject.AddComponent<Image>();
    bottom = &bottomObject.AddComponent<PointerRecorder>();
    top = &topObject.AddComponent<PointerRecorder>();
  }
  // Members are initialised in the order they are declared, so this one must stay before
  // topObject: it makes "bottom" the earlier sibling, and the later one is drawn on top.
  SceneObject& bottomObject;
  SceneObject& topObject;
  Image* bottomImage;
  Image* topImage;
  PointerRecorder* bottom;
  PointerRecorder* top;
};

TEST(PointerRouting, PressGoesToTheTopmostElementThatTakesPointerHits) {
  struct Case {
    std::string what;
    std::function<void(UiTestWorld&, Overlap&)> arrange;
    bool topGetsIt;
  };
  // Each row but the first takes "top" out of the running in a different way, after which the
  // press must reach "bottom".
  const std::vector<Case> cases{
      {"the one drawn last", [](UiTestWorld&, Overlap&) {}, true},
      {"not a graphic that ignores pointer hits",
       [](UiTestWorld&, Overlap& o) { o.topImage->SetTakesPointer(false); }, false},
      {"not through a canvas group that lets pointers pass",
       [](UiTestWorld&, Overlap& o) { o.topObject.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
       false},
      {"not an inactive element", [](UiTestWorld&, Overlap& o) { o.topObject.SetActive(false); }, false},
      {"not one of a canvas with a lower sorting order, even if later in the hierarchy",
       [](UiTestWorld& world, Overlap& o) {
         // Moves "top" to a second canvas that sorts below the first, so the canvas order has to
         // win over the order of creation.
         SceneObject& underlay = world.test.Create("underlay canvas");
         underlay.AddComponent<Canvas>().SetSortingOrder(-1);
         underlay.AddComponent<CanvasScaling>().SetScalingMode(CanvasScaling::ScaleMode::FixedPixels);
         o.topObject.transform().SetParent(&underlay.transform(), false);
       },
       false},
  };
  for (const Case& test : cases) {
    // A fresh world for each row, since the arrangements are never undone.
    UiTestWorld world;
    Overlap overlap(world);
    test.arrange(world, overlap);
    // The point lies in both elements, bottom covering x 0..100 and top 50..150, so only the
    // routing rules decide between them.
    world.Tap({75, 50});
    const Names expected{"down", "up", "click"};
    // Both recorders are compared, so a tap delivered to the two of them fails as surely as one
    // sent to the wrong one.
    EXPECT_EQ(overlap.top->Names(), test.topGetsIt ? expected : Names{}) << test.what;
    EXPECT_EQ(overlap.bottom->Names(), test.topGetsIt ? Names{} : expected) << test.what;
  }
}

TEST(PointerRouting, ThePressedElementKeepsItsPointerWhenItLeaves) {
  UiTestWorld world;
  Overlap overlap(world);
  world.Press({20, 50});
  world.Move({25, 50});    // within the drag threshold: no drag yet
  world.Move({40, 50});    // beyond it
  world.Move({600, 300});  // far outside the element
  world.Release({600, 300});

  EXPECT_EQ(overlap.bottom->Names(), (Names{"down", "drag", "drag", "up"})) << "no click: released elsewhere";
  // Counted from 25,50 and not from the press: 40 - 25 = 15. The move of 5 inside the threshold is
  // not made up for later.
  EXPECT_EQ(overlap.bottom->calls[1].delta, Vector2(15, 0)) << "movement since the previous event";
  // The step from 40,50 to 600,300. The release at that same point adds no further drag.
  EXPECT_EQ(overlap.bottom->calls[2].delta, Vector2(560, 250));
  EXPECT_EQ(overlap.bottom->calls[3].position, Vector2(600, 300));
  EXPECT_TRUE(overlap.top->calls.empty());
}

TEST(PointerRouting, ReleasingOverAnotherElementClicksNeither) {
  UiTestWorld world;
  Overlap overlap(world);
  world.Press({20, 50});
  // The point is over "top" only. The pointer still belongs to "bottom", which gets the up call,
  // but a click needs press and release on the same element. The jump of 120 pixels passes the
  // drag threshold, so a drag comes first.
  world.Release({140, 50});
  EXPECT_EQ(overlap.bottom->Names(), (Names{"down", "drag", "up"}))
      << "the jump to the release point is a drag";
  EXPECT_TRUE(overlap.top->calls.empty());
}

TEST(PointerRouting, FollowsEachPointerIdOnItsOwn) {
  UiTestWorld world;
  Overlap overlap(world);
  // Lies clear of the overlapping pair, which ends at x = 150, so each pointer has an element to
  // itself.
  SceneObject& pad = world.Element("look pad", {600, 0}, {600, 600});
  pad.AddComponent<Image>();
  auto& look = pad.AddComponent<PointerRecorder>();

  world.Press({20, 50}, 0);    // first finger on the stick area
  world.Press({700, 300}, 1);  // second finger on the look pad
  world.Move({760, 300}, 1);
  // Ends on the pad where it began, so a click follows although the pointer was dragged in
  // between.
  world.Release({760, 300}, 1);
  world.Release({20, 50}, 0);
  world.Tap({900, 100});  // the mouse

  ASSERT_EQ(look.Names(), (Names{"down", "drag", "up", "click", "down", "up", "click"}));
  EXPECT_EQ(look.calls[0].pointerId, 1);
  EXPECT_EQ(look.calls[1].delta, Vector2(60, 0));
  // Calls 0 to 3 belong to the second finger; index 4 is the press of the tap, which was given no
  // id and so counts as the mouse.
  EXPECT_EQ(look.calls[4].pointerId, PointerChange::kMousePointerId);
  ASSERT_EQ(overlap.bottom->Names(), (Names{"down", "up", "click"}));
  EXPECT_EQ(overlap.bottom->calls[0].pointerId, 0);
  // A release clears the entry for its id, so nothing stays captured.
  EXPECT_EQ(world.ui.PressedPointer(0), nullptr);
}

TEST(PointerRouting, APressOnAChildWithoutHandlersGoesToTheNearestAncestorWithOne) {
  UiTestWorld world;
  SceneObject& button = world.Element("button", {0, 0}, {200, 60});
  button.AddComponent<Image>();
  auto& recorder = button.AddComponent<PointerRecorder>();
  // Covers 10..190 x 10..50, so the tap at 100,30 hits the caption first and has to travel up to
  // the button.
  SceneObject& caption = world.Element("caption", {10, 10}, {180, 40}, &button);
  caption.AddComponent<Image>();  // drawn over the button, handles nothing itself
  world.Tap({100, 30});
  EXPECT_EQ(recorder.Names(), (Names{"down", "up", "click"}));
}

TEST(ButtonClicks, ReachOnClickOnlyWhileTheButtonCanBeUsed) {
  struct Case {
    std::string what;
    std::function<void(Button&)> arrange;
    int clicks;
  };
  // The rows differ only in what is done to the button before the tap; the last puts the group on
  // the button's own object.
  const std::vector<Case> cases{
      {"usable", [](Button&) {}, 1},
      {"not interactable", [](Button& b) { b.SetInteractable(false); }, 0},
      {"component disabled", [](Button& b) { b.SetEnabled(false); }, 0},
      {"in a canvas group that is not interactable",
       [](Button& b) { b.sceneObject().AddComponent<CanvasGroup>().SetInteractable(false); }, 0},
  };
  for (const Case& test : cases) {
    UiTestWorld world;
    SceneObject& object = world.Element("play", {0, 0}, {200, 60});
    object.AddComponent<Image>();
    Button& button = object.AddComponent<Button>();
    int clicks = 0;
    button.clicked().AddListener([&] { ++clicks; });
    // Runs after the listener is attached, so a count of 0 means the click was held back and not
    // that nobody was listening.
    test.arrange(button);
    world.Tap({100, 30});
    EXPECT_EQ(clicks, test.clicks) << test.what;
  }
}

TEST(ButtonClicks, TintTheTargetGraphicWhileHeldAndWhenDisabled) {
  UiTestWorld world;
  SceneObject& object = world.Element("fire", {0, 0}, {100, 100});
  Image& image = object.AddComponent<Image>();
  Button& button = object.AddComponent<Button>();
  button.SetTargetGraphic(&image);
  StateColors colors;
  colors.pressedTint = {0.5f, 0.5f, 0.5f, 1};
  colors.disabledTint = {1, 1, 1, 0.25f};
  button.SetColors(colors);

  world.Press({50, 50});
  EXPECT_EQ(image.tint(), colors.pressedTint);
  // A half tint is stored as a byte: 0.5 * 255 = 127.5, rounded up to 128. The image is the only
  // graphic, so the first vertex is its own.
  EXPECT_EQ(world.ui.DrawList().vertices.front().r, 128) << "the draw list shows the tint";
  world.Release({50, 50});
  EXPECT_EQ(image.tint(), colors.normalTint);
  button.SetInteractable(false);
  // A frame runs before the disabled tint is read, as no pointer event follows the change here.
  world.test.Step();
  EXPECT_EQ(image.tint(), colors.disabledTint);
}

}  // namespace
}  // namespace engine::testing
