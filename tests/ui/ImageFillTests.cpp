/*
 * Checks how much of its rectangle a filled image covers, and from which side, by measuring the
 * triangles it generates. A test configures an Image, Populate has it write into a draw list of
 * its own, and Measure turns that list back into an area and bounds in fractions of the rectangle.
 * The rows of the parameterised suite give the expected area and bounds for linear and radial
 * fills. Two separate tests cover clamping of the amount and cropping of the texture coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/UiGeometry.h"
#include "tests/ui/UiTestWorld.h"

namespace engine::testing {
namespace {

constexpr Rect kImageRect{0, 0, 200, 100};  // screen pixels; the draw list is 100 pixels high

// What the generated triangles cover, back in fractions of the image rectangle with y up.
struct Coverage {
  float area = 0;  // fraction of the rectangle
  // The bounds start inverted, so the first vertex replaces both; with no triangles they keep
  // these extreme values and mean nothing.
  Vector2 low{std::numeric_limits<float>::max()};
  Vector2 high{std::numeric_limits<float>::lowest()};
  std::size_t triangles = 0;
};

Coverage Measure(const UiDrawList& list) {
  Coverage coverage;
  const auto fraction = [&](std::uint32_t index) {
    const UiVertex& v = list.vertices[index];
    // Draw list y runs down from the top, so it is subtracted from the screen height to point up.
    // This works as a fraction because the rectangle starts at 0,0 and is as high as the screen: y
    // 75 becomes (100 - 75) / 100 = 0.25.
    return Vector2(v.x / kImageRect.width, (static_cast<float>(list.screenHeight) - v.y) / kImageRect.height);
  };
  for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    const Vector2 a = fraction(list.indices[i]);
    const Vector2 b = fraction(list.indices[i + 1]);
    const Vector2 c = fraction(list.indices[i + 2]);
    // Half the cross product of two edges is the triangle's area, and the absolute value makes the
    // winding irrelevant. A quarter bar of two triangles gives 0.25 * 1 / 2 = 0.125 twice, so
    // 0.25. Overlapping triangles would count twice and show up as too much area.
    coverage.area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    for (const Vector2& p : {a, b, c}) {
      coverage.low = glm::min(coverage.low, p);
      coverage.high = glm::max(coverage.high, p);
    }
    ++coverage.triangles;
  }
  return coverage;
}

// Calls the image directly with a hand-made context, so the rectangle is the constant above and no
// layout pass is involved.
UiDrawList Populate(const Image& image) {
  UiDrawList list;
  list.screenWidth = 200;
  list.screenHeight = 100;
  UiGeometry geometry(list);
  GraphicContext context;
  context.screenRect = kImageRect;
  image.Populate(geometry, context);
  return list;
}

struct FillCase {
  Image::FillKind method;
  // The number is read per method: 0 and 1 are left and right for horizontal, bottom and top for
  // vertical, while the radial rows use 0 for bottom, 1 for right and 2 for top.
  int origin;
  bool clockwise;
  float amount;
  float area;  // expected, fraction of the rectangle
  // Both bounds are left empty in rows with zero area, where they are not compared.
  Vector2 low;
  Vector2 high;
  std::string what;
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, CoversTheFilledPartFromItsOrigin) {
  const FillCase fill = GetParam();
  TestWorld test;
  Image& image = test.Create("bar").AddComponent<Image>();
  image.SetType(Image::Type::Filled);
  image.SetFillKind(fill.method);
  image.SetFillOrigin(fill.origin);
  image.SetFillClockwise(fill.clockwise);
  image.SetFillAmount(fill.amount);

  const Coverage coverage = Measure(Populate(image));
  // An empty fill must emit no triangles, not merely flat ones, and the bounds of nothing cannot
  // be compared. The exact comparison works because these rows hold a literal 0.
  if (fill.area == 0) {
    EXPECT_EQ(coverage.triangles, 0u) << fill.what;
    return;
  }
  constexpr float kTolerance = 1e-4f;
  // Area and bounds are needed together: the area alone would accept a bar growing from the wrong
  // side, and the bounds alone a shape with a piece missing.
  EXPECT_NEAR(coverage.area, fill.area, kTolerance) << fill.what;
  EXPECT_NEAR(coverage.low.x, fill.low.x, kTolerance) << fill.what;
  EXPECT_NEAR(coverage.low.y, fill.low.y, kTolerance) << fill.what;
  EXPECT_NEAR(coverage.high.x, fill.high.x, kTolerance) << fill.what;
  EXPECT_NEAR(coverage.high.y, fill.high.y, kTolerance) << fill.what;
}

using M = Image::FillKind;
// The radial amounts are multiples of a quarter turn, for which the swept part of a rectangle has
// the same share of its area. From the bottom, clockwise, 0.25 sweeps from the bottom middle to
// the left middle, which is the box from 0,0 to 0.5,0.5.
INSTANTIATE_TEST_SUITE_P(
    Amounts, ImageFill,
    ::testing::Values(
        FillCase{M::Horizontal, 0, true, 0, 0, {}, {}, "horizontal, empty"},
        FillCase{
            M::Horizontal, 0, true, 0.25f, 0.25f, {0, 0}, {0.25f, 1}, "horizontal from the left, a quarter"},
        FillCase{M::Horizontal, 0, true, 0.5f, 0.5f, {0, 0}, {0.5f, 1}, "horizontal from the left, half"},
        FillCase{M::Horizontal, 0, true, 1, 1, {0, 0}, {1, 1}, "horizontal, full"},
        FillCase{
            M::Horizontal, 1, true, 0.25f, 0.25f, {0.75f, 0}, {1, 1}, "horizontal from the right, a quarter"},
        FillCase{M::Vertical, 0, true, 0, 0, {}, {}, "vertical, empty"},
        FillCase{
            M::Vertical, 0, true, 0.25f, 0.25f, {0, 0}, {1, 0.25f}, "vertical from the bottom, a quarter"},
        FillCase{M::Vertical, 1, true, 0.5f, 0.5f, {0, 0.5f}, {1, 1}, "vertical from the top, half"},
        FillCase{M::Vertical, 0, true, 1, 1, {0, 0}, {1, 1}, "vertical, full"},
        FillCase{M::Radial360, 0, true, 0, 0, {}, {}, "radial, empty"},
        FillCase{M::Radial360,
                 0,
                 true,
                 0.25f,
                 0.25f,
                 {0, 0},
                 {0.5f, 0.5f},
                 "radial from the bottom, clockwise: the bottom-left quarter"},
        FillCase{M::Radial360,
                 0,
                 true,
                 0.5f,
                 0.5f,
                 {0, 0},
                 {0.5f, 1},
                 "radial from the bottom, clockwise: left half"},
        FillCase{M::Radial360,
                 0,
                 false,
                 0.25f,
                 0.25f,
                 {0.5f, 0},
                 {1, 0.5f},
                 "radial from the bottom, anticlockwise: the bottom-right quarter"},
        FillCase{M::Radial360,
                 2,
                 true,
                 0.25f,
                 0.25f,
                 {0.5f, 0.5f},
                 {1, 1},
                 "radial from the top, clockwise: the top-right quarter"},
        FillCase{M::Radial360,
                 1,
                 true,
                 0.5f,
                 0.5f,
                 {0, 0},
                 {1, 0.5f},
                 "radial from the right, clockwise: lower half"},
        FillCase{M::Radial360, 3, true, 1, 1, {0, 0}, {1, 1}, "radial, full"}));

TEST(ImageFillAmount, IsClampedWhenSetAndIgnoredBySimpleImages) {
  TestWorld test;
  Image& image = test.Create("bar").AddComponent<Image>();
  // NaN has a row of its own because it compares false with both limits, so a plain clamp can let
  // it through; it has to read back as 0.
  const std::pair<float, float> cases[] = {
      {1.5f, 1}, {-0.2f, 0}, {0.3f, 0.3f}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& [set, read] : cases) {
    image.SetFillAmount(set);
    EXPECT_FLOAT_EQ(image.fillAmount(), read) << "set " << set;
  }
  // The type is left at its default here, so an amount of 0 must not empty the image as it does
  // for a filled one.
  image.SetFillAmount(0);
  EXPECT_NEAR(Measure(Populate(image)).area, 1, 1e-5f) << "a Simple image shows the whole picture";
}

TEST(ImageFillAmount, CropsTheTextureWithTheBar) {
  TestWorld test;
  Image& image = test.Create("bar").AddComponent<Image>();
  image.SetType(Image::Type::Filled);
  image.SetFillKind(Image::FillKind::Horizontal);
  image.SetFillOrigin(1);
  image.SetFillAmount(0.25f);
  const UiDrawList list = Populate(image);
  // Starts at the right edge of the texture, so a list without vertices leaves 1 and fails.
  // Filling a quarter from the right should start at 1 - 0.25 = 0.75, while a squeezed picture
  // would start at 0.
  float lowestU = 1;
  for (const UiVertex& vertex : list.vertices) {
    lowestU = std::min(lowestU, vertex.u);
  }
  EXPECT_FLOAT_EQ(lowestU, 0.75f) << "the right quarter of the picture, not the whole picture squeezed";
}

}  // namespace
}  // namespace engine::testing
