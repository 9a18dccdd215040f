#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/AxisInput.h"
#include "engine/render/AimAxis.h"
#include "engine/render/PanTiltAim.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

AimAxis Instant(AimAxis axis, float maxSpeed) {
  axis.maxSpeed = maxSpeed;
  axis.accelTime = 0;
  axis.decelTime = 0;
  axis.inputAxis.clear();
  return axis;
}

TEST(AimAxisTest, PanWrapsAroundItsRangeAtTheMaximumSpeed) {
  struct Case {
    float start;
    float input;
    float seconds;
    float expected;
  };
  // 90 degrees per second at full input; inputs beyond full are held to full.
  const Case cases[] = {
      {0, 1, 1, 90},    {170, 1, 0.5f, -145}, {-170, -1, 0.5f, 145},
      {0, 0.5f, 2, 90}, {0, 4, 1, 90},        {179, 1, 2, -1},
  };
  for (const Case& c : cases) {
    AimAxis pan = Instant(PanTiltAim::DefaultPan(), 90);
    pan.value = c.start;
    for (int frame = 0; frame < 50; ++frame) {
      pan.Apply(c.input, c.seconds / 50);
    }
    EXPECT_NEAR(pan.value, c.expected, 1e-3f) << "from " << c.start << " with input " << c.input;
    EXPECT_GE(pan.value, -180);
    EXPECT_LT(pan.value, 180);
  }
}

TEST(AimAxisTest, TiltClampsAtItsLimitsAndDoesNotStickThere) {
  AimAxis tilt = Instant(PanTiltAim::DefaultTilt(), 100);
  tilt.invert = false;
  tilt.accelTime = 0.2f;
  tilt.decelTime = 0.2f;
  for (int frame = 0; frame < 100; ++frame) {
    tilt.Apply(1, 0.02f);
  }
  EXPECT_FLOAT_EQ(tilt.value, 70);
  // Pushing against the limit built up no speed: reversing leaves it at once.
  tilt.Apply(-1, 0.02f);
  EXPECT_LT(tilt.value, 70);

  tilt.value = -500;  // a value written from outside (recoil) is brought back on the next update
  tilt.Apply(0, 0.02f);
  EXPECT_FLOAT_EQ(tilt.value, -70);
}

TEST(AimAxisTest, AccelerationAndDecelerationTakeTheirTimes) {
  AimAxis pan = PanTiltAim::DefaultPan();
  pan.inputAxis.clear();
  pan.maxSpeed = 100;
  pan.accelTime = 0.5f;
  pan.decelTime = 0.25f;
  pan.Apply(1, 0.25f);
  EXPECT_NEAR(pan.speed(), 50, 1e-3f);  // halfway through the acceleration time
  pan.Apply(1, 0.25f);
  EXPECT_NEAR(pan.speed(), 100, 1e-3f);
  pan.Apply(1, 1);
  EXPECT_NEAR(pan.speed(), 100, 1e-3f);  // never beyond the maximum
  pan.Apply(0, 0.125f);
  EXPECT_NEAR(pan.speed(), 50, 1e-3f);
  pan.Apply(0, 0.125f);
  EXPECT_NEAR(pan.speed(), 0, 1e-3f);
  // Reversing decelerates through zero before speeding up the other way.
  pan.Apply(1, 0.5f);
  pan.Apply(-1, 0.125f);
  EXPECT_NEAR(pan.speed(), 50, 1e-3f);
}

TEST(AimAxisTest, PerInputUnitTurnsPerUnitOfInputWhateverTheFrameTime) {
  AimAxis pan = PanTiltAim::DefaultPan();
  pan.inputAxis.clear();
  pan.speedMode = AimSpeedMode::PerInputUnit;
  pan.maxSpeed = 0.5f;
  pan.Apply(10, 0.1f);
  pan.Apply(10, 0.001f);
  EXPECT_NEAR(pan.value, 10, 1e-4f);
}

TEST(AimAxisTest, AFrameWithoutTimeMovesNothing) {
  AimAxis pan = Instant(PanTiltAim::DefaultPan(), 90);
  pan.value = 12;
  pan.Apply(1, 0);
  EXPECT_FLOAT_EQ(pan.value, 12);
}

TEST(AimAxisInput, AxesReadTheirNamedInputFromTheWorldsAxisInput) {
  testing::TestWorld test;
  AxisInput& input = test.world().System<AxisInput>();
  const AxisInput::Installation installed = input.Install([](std::string_view axis) {
    return axis == "Mouse X" ? 1.0f : axis == "Mouse Y" ? 0.5f : 0.0f;
  });
  AimAxis pan = PanTiltAim::DefaultPan();
  AimAxis tilt = PanTiltAim::DefaultTilt();
  for (AimAxis* axis : {&pan, &tilt}) {
    axis->maxSpeed = 60;
    axis->accelTime = 0;
  }
  pan.Advance(input, 0.5f);
  tilt.Advance(input, 0.5f);
  EXPECT_FLOAT_EQ(pan.inputValue, 1);
  EXPECT_NEAR(pan.value, 30, 1e-4f);
  // Tilt is inverted by default: moving up looks up, which is a smaller (less downward) angle.
  EXPECT_NEAR(tilt.value, -15, 1e-4f);
}

TEST(PanTiltAimTest, OrientationPansAboutUpAndTiltsPositiveDown) {
  PanTiltAim aim;
  aim.pan.value = 90;
  aim.tilt.value = 0;
  const Vector3 panned = aim.orientation() * math::kForward;
  EXPECT_NEAR(panned.x, 1, 1e-5f);
  aim.pan.value = 0;
  aim.tilt.value = 30;
  const Vector3 tilted = aim.orientation() * math::kForward;
  EXPECT_LT(tilted.y, -0.49f);
  EXPECT_NEAR((aim.heading() * math::kForward).y, 0, 1e-6f);
}

}  // namespace
}  // namespace engine
