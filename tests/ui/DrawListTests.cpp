/*
 * Lays out small widget trees, steps a frame and inspects the vertices, indices and commands the
 * UI hands to the renderer. The tests cover batching, the flip from upward layout to downward
 * pixels, group alpha and the order of canvases. The draw list is read after a step, because
 * changes to widgets show up in it with the next frame. The last test loads pictures as sprites
 * and checks the errors for data that is not a picture.
 */
#include <gtest/gtest.h>

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestWorld.h"

namespace engine::testing {
namespace {

TEST(DrawList, FollowsTheHierarchyWithYDownPixelsAndBatchesEqualTextures) {
  UiTestWorld world;
  const auto icon = AssetsOf(world.test.world()).Load<Sprite>("ui/images/disc.png");
  // The bottom edge is at 620 and the height is 100, so the top lies at 720, the full height of
  // the screen.
  SceneObject& panel = world.Element("panel", {0, 620}, {300, 100});  // touches the top of the screen
  panel.AddComponent<Image>().SetColor({0, 0, 0, 0.5f});
  SceneObject& first = world.Element("icon 1", {10, 10}, {40, 40}, &panel);
  first.AddComponent<Image>().SetSprite(AssetRef<Sprite>(icon, "ui/images/disc.png"));
  SceneObject& second = world.Element("icon 2", {60, 10}, {40, 40}, &panel);
  second.AddComponent<Image>().SetSprite(AssetRef<Sprite>(icon, "ui/images/disc.png"));
  SceneObject& label = world.Element("label", {110, 10}, {180, 40}, &panel);
  label.AddComponent<Text>().SetText("Ammo");
  world.test.Step();

  const UiDrawList& list = world.ui.DrawList();
  EXPECT_EQ(list.screenWidth, 1280);
  EXPECT_EQ(list.screenHeight, 720);
  // Four elements make three commands: the two icons share a texture and follow each other, so
  // they merge. A quad takes six indices, so the panel uses 0 to 5 and the icons 6 to 17, and the
  // text takes the rest.
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[0].texture, nullptr) << "the panel first, plain colour";
  EXPECT_EQ(list.commands[0].indexCount, 6u);
  EXPECT_EQ(list.commands[1].texture, &icon->texture()) << "both icons in one command";
  EXPECT_EQ(list.commands[1].indexCount, 12u);
  EXPECT_EQ(list.commands[1].firstIndex, 6u);
  EXPECT_NE(list.commands[2].texture, nullptr) << "the glyph atlas last";
  EXPECT_EQ(list.commands[2].firstIndex + list.commands[2].indexCount, list.indices.size());

  const UiVertex& panelCorner = list.vertices[list.indices[0]];
  // Layout counts y upwards and the draw list downwards: 720 - 620 = 100.
  EXPECT_FLOAT_EQ(panelCorner.y, 100) << "the panel's bottom edge, 100 pixels below the top";
  // Half of 255 is 127.5, which rounds up to 128.
  EXPECT_EQ(panelCorner.a, 128);
  // Starts far above any pixel position, so the first vertex replaces it; the smallest y is the
  // top edge.
  float panelTop = 1e9f;
  for (int i = 0; i < 6; ++i) {
    panelTop = std::min(panelTop, list.vertices[list.indices[i]].y);
  }
  EXPECT_FLOAT_EQ(panelTop, 0);
}

TEST(DrawList, AppliesCanvasGroupAlphaAndLeavesOutInvisibleGraphics) {
  UiTestWorld world;
  SceneObject& overlay = world.Element("hurt overlay", {0, 0}, {1280, 720});
  overlay.AddComponent<Image>().SetColor({1, 0, 0, 1});
  CanvasGroup& group = overlay.AddComponent<CanvasGroup>();
  SceneObject& inner = world.Element("inner", {0, 0}, {10, 10}, &overlay);
  inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  inner.AddComponent<Image>();

  group.SetAlpha(0.5f);
  world.test.Step();
  // Two images with four vertices each; the parent comes first, so vertex 4 is the first of the
  // inner image.
  ASSERT_EQ(world.ui.DrawList().vertices.size(), 8u);
  EXPECT_EQ(world.ui.DrawList().vertices[0].a, 128);
  // 0.5 times 0.5 is 0.25, and 0.25 of 255 is 63.75, rounded to 64.
  EXPECT_EQ(world.ui.DrawList().vertices[4].a, 64) << "nested groups multiply";

  // The inner group still has 0.5 of its own, but the product is 0, so its image goes as well and
  // no empty command remains.
  group.SetAlpha(0);
  world.test.Step();
  EXPECT_TRUE(world.ui.DrawList().vertices.empty());
  EXPECT_TRUE(world.ui.DrawList().commands.empty());
}

TEST(DrawList, DrawsEnabledCanvasesByDrawOrderThenHierarchyWhateverOrderTheyWereEnabledIn) {
  UiTestWorld world;
  world.Element("first canvas's", {0, 0}, {10, 10}).AddComponent<Image>().SetColor({1, 0, 0, 1});
  SceneObject& second = world.test.Create("second canvas");
  second.AddComponent<Canvas>().SetEnabled(false);
  second.AddComponent<UiRect>();
  world.Element("second canvas's", {0, 0}, {10, 10}, &second).AddComponent<Image>().SetColor({0, 0, 1, 1});
  // Steps a frame and lists the red channel of the vertices in drawing order. The first canvas's
  // image is red and gives four times 255; the second's is blue and gives four times 0.
  const auto firstColours = [&] {
    world.test.Step();
    std::vector<int> reds;
    for (const UiVertex& vertex : world.ui.DrawList().vertices) {
      reds.push_back(vertex.r);
    }
    return reds;
  };
  EXPECT_EQ(firstColours(), std::vector<int>(4, 255)) << "a disabled canvas draws nothing";

  second.GetComponent<Canvas>()->SetEnabled(true);
  // Switching the first canvas off and on makes it the one enabled last. Had the list followed
  // that order, the zeros would come first.
  world.canvas.GetComponent<Canvas>()->SetEnabled(false);
  world.canvas.GetComponent<Canvas>()->SetEnabled(true);  // enabled after the second now
  EXPECT_EQ(firstColours(), (std::vector<int>{255, 255, 255, 255, 0, 0, 0, 0})) << "hierarchy order";

  // A higher number is drawn later, and so on top, which outweighs the first canvas's earlier
  // place in the hierarchy.
  world.canvas.GetComponent<Canvas>()->SetSortingOrder(1);
  EXPECT_EQ(firstColours(), (std::vector<int>{0, 0, 0, 0, 255, 255, 255, 255})) << "draw order first";
}

TEST(SpriteAssets, LoadPicturesOfContentAndReportUnreadableFiles) {
  UiTestWorld world;
  const auto lock = AssetsOf(world.test.world()).Load<Sprite>("ui/images/lock.png");
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->width(), 64);
  // Four bytes for each of the 64 by 64 pixels.
  EXPECT_EQ(lock->texture().pixels.size(), 64u * 64u * 4u);

  try {
    (void)AssetsOf(world.test.world()).Load<Sprite>("ui/make_images.py");
    FAIL() << "a script is not a picture";
  } catch (const ContentError& error) {
    // The error must name the file as it was asked for, and the text must say that a picture was
    // the problem, which a general loading error would not.
    EXPECT_EQ(error.file(), "ui/make_images.py");
    EXPECT_NE(std::string(error.what()).find("picture"), std::string::npos) << error.what();
  }
  // Three bytes cannot fill 2 by 2 pixels, which need 16 at four bytes each.
  EXPECT_THROW((void)Sprite::FromPixels(2, 2, std::vector<std::uint8_t>(3)), std::invalid_argument);
}

}  // namespace
}  // namespace engine::testing
