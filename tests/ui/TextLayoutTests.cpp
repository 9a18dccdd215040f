/*
 * Checks how text is broken into lines, placed in its box, decoded from UTF-8 and drawn. The first
 * tests call TextLayout::Build directly with a shared font and inspect lines and glyphs, without
 * any scene. The widget tests go the whole way instead: a Text component in a UiTestWorld, a frame
 * step, and then the vertices in the draw list. Expected positions come from the measured line
 * width, line height and ascent, so they do not depend on exact glyph sizes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/ui/UiTestWorld.h"

namespace engine::testing {
namespace {

constexpr float kTolerance = 0.01f;  // pixels

// Loaded at the first call and kept until the program ends, so the returned reference stays valid
// in every test.
const Font& Sans() {
  static const std::shared_ptr<Font> font = Font::Load(UiSystem::kDefaultFontFile, "DejaVu Sans");
  return *font;
}

// A line owns no characters: it is a run in the layout's single glyph array, given by first index
// and count. Spaces have glyphs too, which the wrapping test relies on to find words.
std::u32string LineText(const TextLayout& layout, const TextLayout::Line& line) {
  std::u32string text;
  for (std::size_t i = 0; i < line.glyphCount; ++i) {
    text.push_back(layout.glyphs()[line.firstGlyph + i].codepoint);
  }
  return text;
}

struct AlignmentCase {
  TextAlign anchor;
  // Share of the free space left before the line, which makes the expected position a single
  // product for each anchor.
  float horizontal;  // where the line sits: 0 left, 0.5 centre, 1 right
  float vertical;    // where the block sits: 0 top, 0.5 middle, 1 bottom
};

class TextAlignment : public ::testing::TestWithParam<AlignmentCase> {};

TEST_P(TextAlignment, PlacesTheLineInTheBox) {
  const AlignmentCase alignment = GetParam();
  TextLayout::Settings settings;
  settings.pixelSize = 20;
  settings.alignment = alignment.anchor;
  settings.width = 300;
  settings.height = 200;
  const TextLayout layout = TextLayout::Build(Sans(), "Score 120", settings);

  ASSERT_EQ(layout.lines().size(), 1u);
  const TextLayout::Line& line = layout.lines()[0];
  // Rules out an empty or unmeasured line, for which the position checks would say little.
  EXPECT_GT(line.width, 50);
  EXPECT_NEAR(line.x, (settings.width - line.width) * alignment.horizontal, kTolerance);
  const float ascent = Sans().Metrics(settings.pixelSize).ascent;
  // Line positions run down from the top of the box, and the baseline lies one ascent below the
  // top of its line. With a line height of 24, the middle anchor puts the line's top at (200 - 24)
  // / 2 = 88.
  EXPECT_NEAR(line.baseline, (settings.height - layout.lineHeight()) * alignment.vertical + ascent,
              kTolerance);
  EXPECT_NEAR(layout.glyphs().front().x, line.x, kTolerance) << "the first glyph starts the line";
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AlignmentCase{TextAlign::TopLeft, 0, 0},
                                           AlignmentCase{TextAlign::TopCenter, 0.5f, 0},
                                           AlignmentCase{TextAlign::TopRight, 1, 0},
                                           AlignmentCase{TextAlign::CenterLeft, 0, 0.5f},
                                           AlignmentCase{TextAlign::Centered, 0.5f, 0.5f},
                                           AlignmentCase{TextAlign::CenterRight, 1, 0.5f},
                                           AlignmentCase{TextAlign::BottomLeft, 0, 1},
                                           AlignmentCase{TextAlign::BottomCenter, 0.5f, 1},
                                           AlignmentCase{TextAlign::BottomRight, 1, 1}));

TEST(TextWrapping, BreaksBetweenWordsGreedilyWithinTheBoxWidth) {
  TextLayout::Settings settings;
  settings.pixelSize = 16;
  settings.width = 150;
  const std::string text = "The options screen offers three graphics quality choices and three switches";
  const TextLayout layout = TextLayout::Build(Sans(), text, settings);

  // At least three lines are needed so that one of them has a neighbour on both sides.
  ASSERT_GT(layout.lines().size(), 2u);
  std::u32string joined;
  for (std::size_t i = 0; i < layout.lines().size(); ++i) {
    const TextLayout::Line& line = layout.lines()[i];
    const std::u32string words = LineText(layout, line);
    EXPECT_LE(line.width, settings.width) << "line " << i;
    EXPECT_NE(words.front(), U' ') << "line " << i << " starts with a space";
    if (i + 1 < layout.lines().size()) {
      // Greedy: the next line's first word would not have fitted at the end of this one.
      const std::u32string next = LineText(layout, layout.lines()[i + 1]);
      // When the next line is a single word, find returns npos and substr takes all of it.
      const std::u32string firstWord = next.substr(0, next.find(U' '));
      std::string extended;
      // The cast back to char is lossless only because the sample text is plain ASCII.
      for (const char32_t c : words + U' ' + firstWord) {
        extended.push_back(static_cast<char>(c));
      }
      TextLayout::Settings unbounded = settings;
      // Measured without wrapping, as the longer line would otherwise be broken again and its
      // first line would fit.
      unbounded.wrap = false;
      EXPECT_GT(TextLayout::Build(Sans(), extended, unbounded).lines()[0].width, settings.width)
          << "line " << i;
    }
    // Spaces at the end of a line are dropped and one is put back between lines, so the result
    // equals the source whichever places were chosen for the breaks.
    joined += (joined.empty() ? U"" : U" ") + words.substr(0, words.find_last_not_of(U' ') + 1);
  }
  EXPECT_EQ(joined, DecodeUtf8(text)) << "no word lost, none repeated, order kept";
}

TEST(TextWrapping, BreaksAWordWiderThanTheBoxAndHonoursNewlinesAndTruncation) {
  TextLayout::Settings settings;
  settings.pixelSize = 16;
  settings.width = 60;
  // There is no space to break at, so the word itself must be split. Requiring a glyph on every
  // line makes sure that each break moves forward.
  const TextLayout broken = TextLayout::Build(Sans(), "Supercalifragilistic", settings);
  ASSERT_GT(broken.lines().size(), 1u);
  for (const TextLayout::Line& line : broken.lines()) {
    EXPECT_LE(line.width, settings.width);
    EXPECT_GT(line.glyphCount, 0u);
  }

  settings.width = 500;
  // Two newlines in a row make three lines. The middle one has no glyphs but keeps its height, so
  // the outer baselines are two line heights apart.
  const TextLayout lines = TextLayout::Build(Sans(), "LOADING\n\n...", settings);
  ASSERT_EQ(lines.lines().size(), 3u) << "an empty line between two newlines is kept";
  EXPECT_EQ(lines.lines()[1].glyphCount, 0u);
  EXPECT_NEAR(lines.lines()[2].baseline - lines.lines()[0].baseline, 2 * lines.lineHeight(), kTolerance);

  settings.truncate = true;
  // Room for two and a half lines: the third would end at 3 line heights, beyond the box, and a
  // line that does not fit is dropped whole.
  settings.height = lines.lineHeight() * 2.5f;
  EXPECT_EQ(TextLayout::Build(Sans(), "LOADING\n\n...", settings).lines().size(), 2u);

  settings.truncate = false;
  // The box of 10 set below is far narrower than the text, so a single line can only come from
  // wrapping being off.
  settings.wrap = false;
  settings.width = 10;
  EXPECT_EQ(TextLayout::Build(Sans(), "High Score : 120", settings).lines().size(), 1u)
      << "without wrapping a line runs over the box";
}

TEST(TextDecoding, ReplacesMalformedUtf8AndKeepsValidCharacters) {
  EXPECT_EQ(DecodeUtf8("\xC3\xA9t\xC3\xA9"), U"\u00E9t\u00E9");
  // The literal is split because a hex escape takes every hex digit that follows it, and "b" is
  // one.
  EXPECT_EQ(DecodeUtf8("a\xFF"
                       "b"),
            U"a\uFFFDb");
  // The first byte announces three bytes but only two are there; each of them becomes its own
  // replacement character.
  EXPECT_EQ(DecodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD") << "a cut-off sequence";
  // The two bytes would decode to 0x2F, the slash, which has a one-byte form, so the longer form
  // must be rejected.
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD") << "an overlong encoding";
}

TEST(TextWidget, DrawsGlyphsFromTheAtlasInsideItsRectangleAtTheScreenScale) {
  UiTestWorld world;
  world.canvas.GetComponent<CanvasScaling>()->SetScaleFactor(2);
  SceneObject& label = world.Element("label", {100, 100}, {200, 40});
  Text& text = label.AddComponent<Text>();
  text.SetText("12/60");
  text.SetFontSize(20);
  text.SetAlignment(TextAlign::CenterRight);
  world.test.Step();

  const UiDrawList& list = world.ui.DrawList();
  ASSERT_EQ(list.commands.size(), 1u);
  const UiTexture* atlas = list.commands[0].texture;
  ASSERT_NE(atlas, nullptr);
  // Five characters at two triangles each make 30 indices, all in one command because they share
  // the atlas.
  EXPECT_EQ(list.commands[0].indexCount, 5u * 6u) << "one quad per glyph";
  int inked = 0;
  // Looks at the last of each pixel's four bytes, and so starts at 3 and steps by 4.
  for (std::size_t i = 3; i < atlas->pixels.size(); i += 4) {
    inked += atlas->pixels[i] > 0 ? 1 : 0;
  }
  EXPECT_GT(inked, 100) << "glyphs were rasterised into the atlas";

  // The rectangle is 200..600 x 200..280 pixels up; in the draw list y runs down from 720.
  float right = 0;
  float left = 1e9f;
  float top = 1e9f;
  float bottom = 0;
  for (const UiVertex& vertex : list.vertices) {
    right = std::max(right, vertex.x);
    left = std::min(left, vertex.x);
    top = std::min(top, vertex.y);
    bottom = std::max(bottom, vertex.y);
  }
  // One pixel of slack over the box edge at 600.
  EXPECT_LE(right, 601);
  EXPECT_GT(right, 580) << "right-aligned";
  EXPECT_GT(left, 400) << "40 pixels of digits do not reach the middle";
  // The box covers 440..520 in the draw list, since 720 - 280 = 440 and 720 - 200 = 520.
  EXPECT_GT(top, 720 - 280);
  EXPECT_LT(bottom, 720 - 200);
  // The font size of 20 is doubled by the canvas scale, and digits drawn at 20 pixels would be
  // less than 20 high.
  EXPECT_GT(bottom - top, 20) << "rasterised at 40 pixels, not 20";
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST(TextWidget, LaysOutAgainWhenItsTextFontSizeOrBoxChanges) {
  UiTestWorld world;
  SceneObject& label = world.Element("label", {100, 100}, {200, 40});
  Text& text = label.AddComponent<Text>();
  text.SetText("8");
  text.SetAlignment(TextAlign::CenterRight);
  // What one frame drew, reduced to the three figures that a change of text, size or box should
  // move.
  struct Drawn {
    std::size_t quads = 0;
    float right = 0;
    float height = 0;
  };
  // Steps a frame before reading, so every call sees the changes made since the last one. The
  // label is the only graphic, so all vertices belong to it.
  const auto draw = [&] {
    world.test.Step();
    const UiDrawList& list = world.ui.DrawList();
    // A glyph's quad has four vertices of its own, which gives the number of glyphs.
    Drawn drawn{list.vertices.size() / 4, 0, 0};
    float top = 1e9f;
    float bottom = 0;
    for (const UiVertex& vertex : list.vertices) {
      drawn.right = std::max(drawn.right, vertex.x);
      top = std::min(top, vertex.y);
      bottom = std::max(bottom, vertex.y);
    }
    drawn.height = bottom - top;
    return drawn;
  };
  const Drawn before = draw();
  ASSERT_EQ(before.quads, 1u);
  EXPECT_EQ(draw().quads, 1u) << "unchanged";

  text.SetText("88");
  EXPECT_EQ(draw().quads, 2u);
  text.SetFontSize(28);
  // Digits of one font size are equally high, so the second character does not disturb the
  // comparison with the single "8".
  EXPECT_GT(draw().height, before.height * 1.5f);
  // The left edge stays at 100 while the width falls from 200 to 100, taking the right edge from
  // 300 to 200. The check asks for 90, as the larger glyphs may end at a slightly different
  // distance from the edge.
  label.GetComponent<UiRect>()->SetSizeAdjust({100, 40});
  EXPECT_LT(draw().right, before.right - 90) << "the box's right edge moved in by 100 pixels";
}

}  // namespace
}  // namespace engine::testing
