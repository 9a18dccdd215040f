/*
 * Checks where the UI layout puts rectangles on the screen and when it runs at all. The tests
 * build elements in a UiTestWorld, change rectangles, transforms or the canvas scaling, run a
 * layout and compare the resulting screen rectangles in pixels with y up. Setters take effect in
 * those results after UpdateLayout or a frame step, so each check follows one of them. The last
 * test counts layout passes to show that a frame lays out again only when something the layout
 * reads has changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string_view>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestWorld.h"

namespace engine::testing {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  constexpr float kTolerance = 0.01f;
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
  EXPECT_NEAR(actual.width, expected.width, kTolerance) << what;
  EXPECT_NEAR(actual.height, expected.height, kTolerance) << what;
}

struct ScreenCase {
  int width;
  int height;
  // Weight between the two sides: 0 follows the width, 1 the height.
  float match;
  float expectedScale;
};

class ScaledCanvas : public ::testing::TestWithParam<ScreenCase> {};

// A HUD corner piece, a stretched panel and a centred child, on screens of several sizes: the
// layout must scale with the screen by the reference resolution and the width/height match.
TEST_P(ScaledCanvas, PlacesAnchoredStretchedAndNestedRectanglesOnTheScreen) {
  const ScreenCase screen = GetParam();
  UiTestWorld world;
  auto& scaler = *world.canvas.GetComponent<CanvasScaling>();
  scaler.SetScalingMode(CanvasScaling::ScaleMode::FollowScreen);
  scaler.SetDesignSize({1280, 720});
  scaler.SetWidthHeightBlend(screen.match);
  world.ui.SetScreenSize(screen.width, screen.height);

  // 200x100 in the top-right corner, 10 units in from both edges.
  SceneObject& cornerObject = world.Element("corner", {-10, -10}, {200, 100});
  auto& cornerRect = *cornerObject.GetComponent<UiRect>();
  cornerRect.SetAnchorFrom({1, 1});
  cornerRect.SetAnchorTo({1, 1});
  cornerRect.SetPivot({1, 1});

  // Stretched over the whole canvas with a 20-unit margin, and a 50x50 child at its centre.
  SceneObject& panel = world.Element("panel", {}, {-40, -40});
  auto& panelRect = *panel.GetComponent<UiRect>();
  panelRect.SetAnchorFrom({0, 0});
  panelRect.SetAnchorTo({1, 1});
  panelRect.SetPivot({0.5f, 0.5f});
  SceneObject& centre = world.Element("centre", {}, {50, 50}, &panel);
  auto& centreRect = *centre.GetComponent<UiRect>();
  centreRect.SetAnchorFrom({0.5f, 0.5f});
  centreRect.SetAnchorTo({0.5f, 0.5f});
  centreRect.SetPivot({0.5f, 0.5f});

  world.ui.UpdateLayout();
  const float s = screen.expectedScale;
  const float w = static_cast<float>(screen.width);
  const float h = static_cast<float>(screen.height);
  EXPECT_NEAR(world.canvas.GetComponent<Canvas>()->scaleFactor(), s, 1e-4f);
  // Screen rectangles are in pixels, so each design unit is multiplied by the scale. At 2560x1440
  // the scale is 2 and the corner piece lands at x = 2560 - 420 = 2140 and y = 1440 - 220 = 1220,
  // 400x200 in size.
  ExpectRect(cornerRect.screenRect(), {w - 210 * s, h - 110 * s, 200 * s, 100 * s}, "corner");
  ExpectRect(panelRect.screenRect(), {20 * s, 20 * s, w - 40 * s, h - 40 * s}, "panel");
  ExpectRect(centreRect.screenRect(), {w / 2 - 25 * s, h / 2 - 25 * s, 50 * s, 50 * s}, "centre");
  // The element's own rectangle is in unscaled units and measured from its pivot, so a centred
  // pivot puts its origin at minus half the size. At 2560x1440 that is 1240x680 from -620,-340.
  ExpectRect(panelRect.rect(), {-(w / s - 40) / 2, -(h / s - 40) / 2, w / s - 40, h / s - 40},
             "panel's own rect");
}

// The blended row tells a geometric mean from an arithmetic one: the width ratio is 1 and the
// height ratio 2, which gives sqrt(1 * 2) = 1.414 and not 1.5.
INSTANTIATE_TEST_SUITE_P(Screens, ScaledCanvas,
                         ::testing::Values(ScreenCase{1280, 720, 0.5f, 1},   // the reference itself
                                           ScreenCase{2560, 1440, 0.5f, 2},  // same aspect, twice as large
                                           ScreenCase{1280, 1440, 0, 1},     // taller, following the width
                                           ScreenCase{1280, 1440, 1, 2},     // taller, following the height
                                           ScreenCase{1280, 1440, 0.5f,
                                                      std::sqrt(2.0f)}));  // blended geometrically

// The local position shifts the pivot without being scaled itself: 100 + 5 = 105 and 100 - 5 = 95.
// The size doubles to 400x200 from that point, and the child's offset of 10 and size of 20 double
// with it.
TEST(RectLayout, LocalPositionAndScaleOfTheTransformMoveAndScaleAboutThePivot) {
  UiTestWorld world;
  SceneObject& parent = world.Element("parent", {100, 100}, {200, 100});
  parent.transform().SetLocalScale({2, 2, 1});
  parent.transform().SetLocalPosition({5, -5, 0});
  SceneObject& child = world.Element("child", {10, 10}, {20, 20}, &parent);

  world.ui.UpdateLayout();
  ExpectRect(parent.GetComponent<UiRect>()->screenRect(), {105, 95, 400, 200}, "scaled about its pivot");
  ExpectRect(child.GetComponent<UiRect>()->screenRect(), {105 + 20, 95 + 20, 40, 40},
             "a child inherits the scale");
}

TEST(RectLayout, SetSizeKeepsTheAnchorsAndInactiveBranchesAreLeftOut) {
  UiTestWorld world;
  SceneObject& bar = world.Element("bar", {}, {0, 0});
  auto& rect = *bar.GetComponent<UiRect>();
  rect.SetAnchorFrom({0, 0});
  // Anchored to the left half of a 1280-unit canvas, so the anchors alone span 640 units.
  rect.SetAnchorTo({0.5f, 0});
  bar.AddComponent<Image>();
  world.ui.UpdateLayout();
  rect.SetSize({300, 40});
  world.ui.UpdateLayout();
  EXPECT_FLOAT_EQ(rect.screenRect().width, 300);
  // SetSize works back from the anchor span: a width of 300 over a span of 640 is stored as an
  // adjustment of -340.
  EXPECT_FLOAT_EQ(rect.sizeAdjust().x, 300 - 640);
  // Only the bar is listed: the layout's elements are the graphics to draw, and the canvas has
  // none.
  ASSERT_EQ(world.ui.layout().elements().size(), 1u);

  bar.SetActive(false);
  world.ui.UpdateLayout();
  EXPECT_TRUE(world.ui.layout().elements().empty());
}

TEST(RectLayout, NegativeSizesCollapseToNothingAndBadScreenSizesAreRefused) {
  UiTestWorld world;
  SceneObject& squeezed = world.Element("squeezed", {10, 10}, {-50, 20});
  // A refused size has to leave the previous one in force, which is why 1280x720 is still expected
  // after the layout below.
  world.ui.SetScreenSize(0, 100);
  EXPECT_TRUE(
      world.test.log().Contains("UiSystem: screen size 0x100 refused; both sides must be at least 1 pixel"));
  world.ui.UpdateLayout();
  EXPECT_EQ(world.ui.screenSize(), Vector2(1280, 720));
  EXPECT_FLOAT_EQ(squeezed.GetComponent<UiRect>()->screenRect().width, 0);
}

// The layout reads rectangles, groups, scalings, transforms, active flags and the screen size: a
// frame that changes one of them lays out once more, with the change in the results, and a frame
// that changes none lays out nothing. A text's own layout follows its text without it.
TEST(RectLayout, LaysOutAgainOnlyInFramesThatChangeWhatItReads) {
  // Two frame lengths show that passes depend on changes per frame and not on elapsed time.
  for (const float frameTime : {1.0f / 30, 1.0f / 60}) {
    UiTestWorld world;
    SceneObject& panel = world.Element("panel", {100, 100}, {200, 100});
    SceneObject& badge = world.Element("badge", {10, 10}, {20, 20}, &panel);
    badge.AddComponent<Image>();
    SceneObject& label = world.Element("label", {40, 10}, {100, 20}, &panel);
    Text& text = label.AddComponent<Text>();
    text.SetText("12");
    auto& rect = *panel.GetComponent<UiRect>();
    const auto badgeX = [&] { return badge.GetComponent<UiRect>()->screenRect().x; };
    // Badge and label carry graphics, so the count starts at 2; the panel has none until the last
    // change.
    const auto graphics = [&] { return world.ui.layout().elements().size(); };
    // Uses up the pass caused by building the scene, so the counts below start from a settled
    // layout.
    world.test.Step(1, frameTime);

    struct Change {
      const char* what;
      std::function<void()> make;
      std::function<bool()> seen;
    };
    // The changes pile up, so their order matters. The badge starts at 100 + 10 = 110, moves to
    // 310 with the panel, to 315 with the transform and to 630 at scale 2. A 640-pixel screen at
    // that scale is 320 units wide. Hiding the badge leaves one graphic, and an image on the panel
    // makes it two again.
    const Change changes[] = {
        {"nothing", [] {}, [&] { return badgeX() == 110; }},
        {"a rectangle",
         [&] {
           rect.SetAnchorOffset({300, 100});
         },
         [&] { return badgeX() == 310; }},
        {"a transform",
         [&] {
           panel.transform().SetLocalPosition({5, 0, 0});
         },
         [&] { return badgeX() == 315; }},
        {"the canvas scale", [&] { world.canvas.GetComponent<CanvasScaling>()->SetScaleFactor(2); },
         [&] { return badgeX() == 630; }},
        {"the screen size", [&] { world.ui.SetScreenSize(640, 360); },
         [&] { return world.canvas.GetComponent<UiRect>()->rect().width == 320; }},
        {"the order of siblings", [&] { label.transform().SetSiblingIndex(0); },
         [&] { return world.ui.layout().elements().back().object == &badge; }},
        {"an active flag", [&] { badge.SetActive(false); }, [&] { return graphics() == 1; }},
        {"a graphic enabled", [&] { panel.AddComponent<Image>(); }, [&] { return graphics() == 2; }},
    };
    for (const Change& change : changes) {
      const std::int64_t before = world.ui.layoutPasses();
      change.make();
      world.test.Step(1, frameTime);
      const std::int64_t expected = before + (std::string_view(change.what) == "nothing" ? 0 : 1);
      EXPECT_EQ(world.ui.layoutPasses(), expected) << change.what << " at " << frameTime;
      EXPECT_TRUE(change.seen()) << change.what << " at " << frameTime;
      // Two idle frames must add no pass, which catches a change mark that is never cleared.
      world.test.Step(2, frameTime);
      EXPECT_EQ(world.ui.layoutPasses(), expected) << "the frames after " << change.what;
    }

    // The label is still active here, so growing from two characters to five must add indices to
    // the draw list while the pass count stands still.
    const std::size_t drawn = world.ui.DrawList().indices.size();
    const std::int64_t before = world.ui.layoutPasses();
    text.SetText("12/60");
    world.test.Step(1, frameTime);
    EXPECT_GT(world.ui.DrawList().indices.size(), drawn) << "more glyphs drawn";
    EXPECT_EQ(world.ui.layoutPasses(), before) << "with the same rectangles";
  }
}

}  // namespace
}  // namespace engine::testing
