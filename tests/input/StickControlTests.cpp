/*
 * Tests the arithmetic and pointer tracking of the stick on their own, without a world, UI or
 * input manager. ValueAt maps a pointer position to a value for a given shape, and Press, Drag and
 * Release decide which pointer may change the stored value.
 */
#include <gtest/gtest.h>

#include "engine/input/StickControl.h"

namespace engine {
namespace {

TEST(StickControl, ValuesFollowThePointerInsideTheUnitCircle) {
  struct Case {
    StickShape shape;
    Vector2 pointer;
    Vector2 expected;
  };
  // The fields are the centre, the radius in pixels, the dead zone as a fraction of the radius,
  // and the axes in use.
  const StickShape plain{{100, 100}, 50, 0, StickAxes::Both};
  const StickShape dead{{100, 100}, 50, 0.2f, StickAxes::Both};
  const StickShape sideways{{100, 100}, 50, 0, StickAxes::Horizontal};
  // Pointer 160,180 is 60,80 from the centre, twice the radius, and is scaled back to 0.6,0.8. In
  // the dead zone case 5/50 is below 0.2 and gives 0, while 15/50 stays 0.3 without rescaling. The
  // sideways stick drops y before limiting the length, otherwise 0.4 would shrink. A radius of 0
  // gives zero instead of a division by zero.
  const Case cases[] = {
      {plain, {100, 100}, {0, 0}},       {plain, {125, 100}, {0.5f, 0}},
      {plain, {100, 50}, {0, -1}},       {plain, {200, 100}, {1, 0}},
      {plain, {160, 180}, {0.6f, 0.8f}},  // 100 px away: kept on the rim
      {dead, {105, 100}, {0, 0}},        {dead, {115, 100}, {0.3f, 0}},
      {sideways, {120, 180}, {0.4f, 0}}, {{{0, 0}, 0, 0, StickAxes::Both}, {5, 5}, {0, 0}},
  };
  for (const Case& c : cases) {
    const Vector2 value = StickControl::ValueAt(c.shape, c.pointer);
    EXPECT_NEAR(value.x, c.expected.x, 1e-5f) << "pointer " << c.pointer.x << "," << c.pointer.y;
    EXPECT_NEAR(value.y, c.expected.y, 1e-5f) << "pointer " << c.pointer.x << "," << c.pointer.y;
  }
}

TEST(StickControl, FollowsOnlyThePressingPointerAndReturnsToZeroOnItsRelease) {
  const StickShape shape{{0, 0}, 10, 0, StickAxes::Both};
  StickControl stick;
  stick.Press(3, {5, 0}, shape);
  EXPECT_EQ(stick.value(), Vector2(0.5f, 0));
  // Pointer 3 holds the stick until its own release, so the press, drag and release of pointer 4
  // are ignored.
  stick.Press(4, {-5, 0}, shape);
  stick.Drag(4, {0, 10}, shape);
  EXPECT_EQ(stick.value(), Vector2(0.5f, 0)) << "a second finger does not take the stick";
  stick.Drag(3, {0, -10}, shape);
  EXPECT_EQ(stick.horizontal(), 0.0f);
  EXPECT_EQ(stick.vertical(), -1.0f);
  stick.Release(4);
  EXPECT_TRUE(stick.pressed());
  stick.Release(3);
  EXPECT_FALSE(stick.pressed());
  EXPECT_EQ(stick.value(), Vector2(0));
}

}  // namespace
}  // namespace engine
