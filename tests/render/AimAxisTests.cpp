#include <gtest/gtest.h>

#include "engine/core/AxisInput.h"
#include "engine/render/AxisState.h"
#include "engine/render/PanTiltAim.h"

namespace engine {
namespace {

AxisState Instant(AxisState axis, float maxSpeed) {
  axis.m_MaxSpeed = maxSpeed;
  axis.m_AccelTime = 0;
  axis.m_DecelTime = 0;
  axis.m_InputAxisName.clear();
  return axis;
}

TEST(AxisStateTest, PanWrapsAroundItsRangeAtTheMaximumSpeed) {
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
    AxisState pan = Instant(PanTiltAim::DefaultPan(), 90);
    pan.Value = c.start;
    for (int frame = 0; frame < 50; ++frame) {
      pan.Apply(c.input, c.seconds / 50);
    }
    EXPECT_NEAR(pan.Value, c.expected, 1e-3f) << "from " << c.start << " with input " << c.input;
    EXPECT_GE(pan.Value, -180);
    EXPECT_LT(pan.Value, 180);
  }
}

TEST(AxisStateTest, TiltClampsAtItsLimitsAndDoesNotStickThere) {
  AxisState tilt = Instant(PanTiltAim::DefaultTilt(), 100);
  tilt.m_InvertInput = false;
  tilt.m_AccelTime = 0.2f;
  tilt.m_DecelTime = 0.2f;
  for (int frame = 0; frame < 100; ++frame) {
    tilt.Apply(1, 0.02f);
  }
  EXPECT_FLOAT_EQ(tilt.Value, 70);
  // Pushing against the limit built up no speed: reversing leaves it at once.
  tilt.Apply(-1, 0.02f);
  EXPECT_LT(tilt.Value, 70);

  tilt.Value = -500;  // a value written from outside (recoil) is brought back on the next update
  tilt.Apply(0, 0.02f);
  EXPECT_FLOAT_EQ(tilt.Value, -70);
}

TEST(AxisStateTest, AccelerationAndDecelerationTakeTheirTimes) {
  AxisState pan = PanTiltAim::DefaultPan();
  pan.m_InputAxisName.clear();
  pan.m_MaxSpeed = 100;
  pan.m_AccelTime = 0.5f;
  pan.m_DecelTime = 0.25f;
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

TEST(AxisStateTest, InputValueGainTurnsPerUnitOfInputWhateverTheFrameTime) {
  AxisState pan = PanTiltAim::DefaultPan();
  pan.m_InputAxisName.clear();
  pan.m_SpeedMode = AxisSpeedMode::InputValueGain;
  pan.m_MaxSpeed = 0.5f;
  pan.Apply(10, 0.1f);
  pan.Apply(10, 0.001f);
  EXPECT_NEAR(pan.Value, 10, 1e-4f);
}

TEST(AxisStateTest, AFrameWithoutTimeMovesNothing) {
  AxisState pan = Instant(PanTiltAim::DefaultPan(), 90);
  pan.Value = 12;
  pan.Apply(1, 0);
  EXPECT_FLOAT_EQ(pan.Value, 12);
}

class AxisProviderTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = AxisInput::provider(); }
  void TearDown() override { AxisInput::SetProvider(saved_); }

 private:
  AxisInput::Provider saved_;
};

TEST_F(AxisProviderTest, AxesReadTheirNamedInputThroughTheProcessWideProvider) {
  AxisInput::SetProvider([](std::string_view axis) {
    return axis == "Mouse X" ? 1.0f : axis == "Mouse Y" ? 0.5f : 0.0f;
  });
  AxisState pan = PanTiltAim::DefaultPan();
  AxisState tilt = PanTiltAim::DefaultTilt();
  for (AxisState* axis : {&pan, &tilt}) {
    axis->m_MaxSpeed = 60;
    axis->m_AccelTime = 0;
  }
  pan.Update(0.5f);
  tilt.Update(0.5f);
  EXPECT_FLOAT_EQ(pan.m_InputAxisValue, 1);
  EXPECT_NEAR(pan.Value, 30, 1e-4f);
  // Tilt is inverted by default: moving up looks up, which is a smaller (less downward) angle.
  EXPECT_NEAR(tilt.Value, -15, 1e-4f);
}

TEST(PanTiltAimTest, OrientationPansAboutUpAndTiltsPositiveDown) {
  PanTiltAim aim;
  aim.m_HorizontalAxis.Value = 90;
  aim.m_VerticalAxis.Value = 0;
  const Vector3 panned = aim.orientation() * math::kForward;
  EXPECT_NEAR(panned.x, 1, 1e-5f);
  aim.m_HorizontalAxis.Value = 0;
  aim.m_VerticalAxis.Value = 30;
  const Vector3 tilted = aim.orientation() * math::kForward;
  EXPECT_LT(tilted.y, -0.49f);
  EXPECT_NEAR((aim.heading() * math::kForward).y, 0, 1e-6f);
}

}  // namespace
}  // namespace engine
