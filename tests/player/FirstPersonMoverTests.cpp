/*
 * Runs the first-person mover through a course with open floor, a low slab and two ramps, and
 * checks its speed, height, slope, look and input rules frame by frame. A test usually lets the
 * body settle, sets simulated input, steps, and compares the mover's own figures with values
 * computed here from the same frame time. Order inside a frame matters: the body moves with the
 * speed left by the previous frame, and only then is the speed eased, so expected movement uses
 * the speed read before the step. The last two tests load a mover built from JSON to try faulty
 * content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "player/CursorLock.h"
#include "tests/player/MoverCourse.h"

namespace player_test {
namespace {

using engine::Key;
using engine::Vector3;

constexpr float kOpenGround = -10;  // z of a start with nothing above or around it

// 1 / (1 / 30.0f) need not be exactly 30 in float arithmetic, hence the rounding; the result is
// "At30Fps", made of characters that GoogleTest accepts in a test name.
std::string FrameRateName(const ::testing::TestParamInfo<float>& info) {
  return "At" + std::to_string(std::lround(1 / info.param)) + "Fps";
}

// Leaves out y, because gravity adds a downward part to the movement that has nothing to do with
// walking speed.
float Planar(const Vector3& v) {
  return std::hypot(v.x, v.z);
}

// Every rule of the mover counts per frame, so every case runs at 30 and at 60 frames a second.
class FirstPersonMover : public ::testing::TestWithParam<float> {
 protected:
  [[nodiscard]] float dt() const { return GetParam(); }
  // One frame of the speed's easing from `speed` toward `target`.
  [[nodiscard]] float Eased(float speed, float target) const {
    // The cap of 1 keeps a long frame from overshooting: at 1 the speed lands exactly on the
    // target.
    return speed + (target - speed) * std::min(1.0f, dt() * Movement::kSpeedEaseRate);
  }
};

INSTANTIATE_TEST_SUITE_P(FrameTimes, FirstPersonMover, ::testing::Values(1 / 30.0f, 1 / 60.0f),
                         FrameRateName);

TEST_P(FirstPersonMover, AtCreationItLocksAndHidesTheCursorAndStandsOnTheFloor) {
  MoverCourse course(dt(), {0, 0, kOpenGround});
  // The template's Escape toggle would lock the cursor too; this is about the mover's own lock.
  course.game.Find("Player").GetComponent<CursorLock>()->SetEnabled(false);
  const engine::Cursor& cursor = course.game.world().System<engine::InputManager>().cursor();
  // The cursor must start out visible, or the later check could not show that the mover hid it.
  ASSERT_TRUE(cursor.visible());
  course.Step();
  EXPECT_EQ(cursor.cursorMode(), engine::CursorMode::Captured);
  EXPECT_FALSE(cursor.visible());
  ASSERT_TRUE(course.Settle());
  // The controller may rest up to its skin width off the floor, so that width is part of the
  // tolerance.
  EXPECT_NEAR(course.body().position().y, 0, course.capsule().skin() + 1e-3f);
  EXPECT_EQ(course.mover().moveMode, MoveMode::Walk);
  EXPECT_EQ(course.game.log().CountLevel(engine::LogLevel::Warning), 0);
  EXPECT_EQ(course.game.log().CountLevel(engine::LogLevel::Error), 0);
}

TEST_P(FirstPersonMover, RunningNeedsShiftForwardInputAndGround) {
  struct Case {
    const char* what;
    float horizontal;
    float vertical;
    float startHeight;  // metres above the floor; 30 is still falling after the hold
    MoveMode expected;
  };
  const Case cases[] = {
      {"forward on the ground", 0, 1, 0, MoveMode::Run},
      {"sideways", 1, 0, 0, MoveMode::Walk},
      {"backward", 0, -1, 0, MoveMode::Walk},
      {"forward in the air", 0, 1, 30, MoveMode::Walk},
  };
  for (const Case& run : cases) {
    SCOPED_TRACE(run.what);
    MoverCourse course(dt(), {0, run.startHeight, kOpenGround});
    course.Step();
    course.input().SetKey(Key::LeftShift, true);
    course.input().SetAxis("Horizontal", run.horizontal);
    course.input().SetAxis("Vertical", run.vertical);
    bool ranTooSoon = false;
    for (float held = 0; held < 1; held += dt()) {
      course.Step();
      // Remembers even a single frame of running, which the check after the loop would miss. The
      // case that should run is exempt.
      ranTooSoon = ranTooSoon || (run.expected != MoveMode::Run && course.mover().moveMode == MoveMode::Run);
    }
    EXPECT_FALSE(ranTooSoon);
    EXPECT_EQ(course.mover().moveMode, run.expected);
    const float expectedSpeed =
        run.expected == MoveMode::Run ? course.mover().runSpeed : course.mover().walkSpeed;
    EXPECT_NEAR(course.mover().Speed(), expectedSpeed, 0.01f);
    EXPECT_EQ(course.capsule().isGrounded(), run.startHeight == 0);
  }
}

TEST_P(FirstPersonMover, RightAfterCreationRunningWaitsUntilTheForwardSpeedIsAboveOne) {
  MoverCourse course(dt(), {0, 0, kOpenGround});
  course.input().SetKey(Key::LeftShift, true);
  course.input().SetAxis("Vertical", 1);
  int walkedFrames = 0;
  for (int frame = 0; frame < 20; ++frame) {
    course.Step();
    // DeltaZ() is read after the step and is the forward speed that this step used, so it can be
    // matched with the mode chosen in the same frame.
    const bool fastEnough = course.mover().DeltaZ() > 1;
    // Running also needs ground contact, so an airborne frame would walk for the wrong reason.
    ASSERT_TRUE(course.capsule().isGrounded()) << "frame " << frame;
    EXPECT_EQ(course.mover().moveMode, fastEnough ? MoveMode::Run : MoveMode::Walk) << "frame " << frame;
    walkedFrames += fastEnough ? 0 : 1;
  }
  EXPECT_GE(walkedFrames, 2) << "the speed starts at 0";
  EXPECT_EQ(course.mover().moveMode, MoveMode::Run);
}

TEST_P(FirstPersonMover, TheSpeedEasesTowardTheModeAndMovesTheBodyInTheNextFrame) {
  MoverCourse course(dt(), {0, 0, kOpenGround});
  ASSERT_TRUE(course.Settle());
  course.input().SetAxis("Vertical", 1);
  // Reads the speed before each step because that value moves the body during the step; the eased
  // value shows up in the movement one frame later.
  const auto easeFor = [&](int frames, float target) {
    for (int frame = 0; frame < frames; ++frame) {
      const float before = course.mover().Speed();
      course.Step();
      EXPECT_NEAR(Planar(course.mover().LastMovement()), before * dt(), 1e-5f) << "frame " << frame;
      EXPECT_NEAR(course.mover().Speed(), Eased(before, target), 1e-4f) << "frame " << frame;
    }
  };
  easeFor(15, course.mover().walkSpeed);
  course.input().SetKey(Key::C, true);
  easeFor(15, course.mover().crouchSpeed);
}

TEST_P(FirstPersonMover, TheHeightEasesAtFiveMetresASecondWithTheBottomAndTheHolderFollowing) {
  MoverCourse course(dt(), {0, 0, kOpenGround});
  ASSERT_TRUE(course.Settle());
  // Sideways offsets that differ from zero show that the mover writes only the holder's height and
  // keeps x and z.
  course.holder().SetLocalPosition({0.1f, 0, -0.05f});
  course.Step();
  // The centre at half the height keeps the capsule's bottom on the body's origin: a height of 1
  // puts it at 0.5, with the bottom at 0.
  const auto expectPlacement = [&](float height) {
    EXPECT_NEAR(course.capsule().height(), height, 1e-5f);
    EXPECT_NEAR(course.capsule().center().y, height / 2, 1e-5f);
    EXPECT_NEAR(course.holder().localPosition().x, 0.1f, 1e-6f);
    EXPECT_NEAR(course.holder().localPosition().y, height + Movement::kHolderAboveTop, 1e-5f);
    EXPECT_NEAR(course.holder().localPosition().z, -0.05f, 1e-6f);
    EXPECT_NEAR(course.capsule().bounds().min().y, course.body().position().y, 1e-4f)
        << "the bottom stays put";
  };
  const Movement& mover = course.mover();
  float height = mover.normalHeight;
  expectPlacement(height);

  course.input().SetKey(Key::C, true);
  while (height > mover.crouchHeight) {
    course.Step();
    // Mirrors the mover's easing. The clamp cuts the last step short so that the height ends
    // exactly on the target, while NewHeight() is the target from the first frame on.
    height = std::max(mover.crouchHeight, height - Movement::kHeightEaseRate * dt());
    EXPECT_FLOAT_EQ(mover.NewHeight(), mover.crouchHeight);
    expectPlacement(height);
  }
  course.input().SetKey(Key::C, false);
  while (height < mover.normalHeight) {
    course.Step();
    height = std::min(mover.normalHeight, height + Movement::kHeightEaseRate * dt());
    EXPECT_FLOAT_EQ(mover.NewHeight(), mover.normalHeight);
    expectPlacement(height);
  }
  // One more frame without a change of input must leave the finished height alone.
  course.Step();
  expectPlacement(mover.normalHeight);
}

TEST_P(FirstPersonMover, ACeilingOverAnyEdgeOfTheCapsuleKeepsItCrouchedAfterCIsReleased) {
  struct Case {
    const char* what;
    Vector3 position;  // the slab spans x -1.5..1.5, z 4..8; the capsule's radius is 0.35
    bool underCeiling;
  };
  // In the first four places the capsule's centre is outside the slab and just 0.05 m of its rim
  // is under it: 3.7 + 0.35 = 4.05 is past the edge at 4, and 8.3 - 0.35 = 7.95 is short of 8. At
  // 3.5 the front reaches 3.85 and stays clear. A single ray from the centre would miss all four.
  const Case cases[] = {
      {"its front edge", {0, 0, 3.7f}, true},       {"its right edge", {-1.8f, 0, 6}, true},
      {"its left edge", {1.8f, 0, 6}, true},        {"its back edge", {0, 0, 8.3f}, true},
      {"the slab just ahead", {0, 0, 3.5f}, false},
  };
  for (const Case& place : cases) {
    SCOPED_TRACE(place.what);
    MoverCourse course(dt(), {0, 0, kOpenGround});
    ASSERT_TRUE(course.Settle());
    // Crouches in the open first, so that an already low capsule is put under the slab and the
    // test is about standing up.
    course.CrouchDown();
    course.Teleport(place.position);
    course.input().SetKey(Key::C, false);
    course.StepSeconds(0.5f);
    const Movement& mover = course.mover();
    EXPECT_EQ(mover.moveMode, place.underCeiling ? MoveMode::Crouch : MoveMode::Walk);
    EXPECT_FLOAT_EQ(course.capsule().height(), place.underCeiling ? mover.crouchHeight : mover.normalHeight);

    const engine::Bounds box = course.capsule().bounds();
    const Vector3 p = course.body().position();
    const float top = box.max().y;
    // The order is front, right, left, back, each at the middle of a side of the bounding box,
    // level with its top.
    const std::array<Vector3, 4> origins = mover.CrouchRayOrigins();
    EXPECT_LT(glm::distance(origins[0], Vector3(p.x, top, box.max().z)), 1e-4f);
    EXPECT_LT(glm::distance(origins[1], Vector3(box.max().x, top, p.z)), 1e-4f);
    EXPECT_LT(glm::distance(origins[2], Vector3(box.min().x, top, p.z)), 1e-4f);
    EXPECT_LT(glm::distance(origins[3], Vector3(p.x, top, box.min().z)), 1e-4f);
  }
}

TEST_P(FirstPersonMover, UnderTheSlabItRunsAtRunSpeedButStaysLowAndStandsUpOnceClear) {
  MoverCourse course(dt(), {0, 0, 2});
  ASSERT_TRUE(course.Settle());
  course.CrouchDown();
  // With a radius of 0.35 the capsule spans z 4.25 to 4.95, wholly under the slab that starts at
  // 4.
  course.Teleport({0, 0, 4.6f});
  course.input().SetKey(Key::C, false);
  course.input().SetKey(Key::LeftShift, true);
  course.input().SetAxis("Vertical", 1);
  const Movement& mover = course.mover();
  course.StepSeconds(0.3f);
  EXPECT_EQ(mover.moveMode, MoveMode::Run) << "crouching speed is above 1, so Shift runs";
  EXPECT_GT(mover.Speed(), mover.crouchSpeed);
  // Mode and height are decided separately: the mode leaves Crouch for Run while the ceiling still
  // holds the target height down.
  EXPECT_FLOAT_EQ(mover.NewHeight(), mover.crouchHeight);
  EXPECT_FLOAT_EQ(course.capsule().height(), mover.crouchHeight);
  // Past 7.65 the front edge would leave the slab, and the checks above would no longer be about a
  // covered capsule.
  ASSERT_LT(course.body().position().z, 8 - 0.35f) << "still under the slab";

  course.input().SetKey(Key::LeftShift, false);
  // At 8.5 the back edge is at 8.15, beyond the slab's end at 8.
  while (course.body().position().z < 8.5f) {
    course.Step();
    // Ends the loop with a failure if the body gets stuck; game time advances with each step, so
    // the limit is reached.
    ASSERT_LT(course.game.world().clock().time(), 10) << "never got out";
  }
  course.input().SetAxis("Vertical", 0);
  course.StepSeconds(0.5f);
  EXPECT_EQ(mover.moveMode, MoveMode::Walk);
  EXPECT_FLOAT_EQ(course.capsule().height(), mover.normalHeight);
}

TEST_P(FirstPersonMover, GravityIsTheSameDownwardSpeedEveryFrameAndDoesNotBuildUp) {
  MoverCourse course(dt(), {0, 20, kOpenGround});
  const float gravity = course.mover().gravity;
  course.Step();
  const float start = course.body().position().y;
  int frames = 0;
  // Thirty frames last 1 s at the slower rate, so the fall is at most `gravity` metres and has to
  // stay below the 20 m start.
  for (; frames < 30; ++frames) {
    const float before = course.body().position().y;
    course.Step();
    // `gravity` acts as a speed, not an acceleration: a value of 10 gives 0.333 m in every frame
    // of 1/30 s, the first as well as the thirtieth.
    EXPECT_FLOAT_EQ(course.mover().LastMovement().y, -gravity * dt()) << "frame " << frames;
    EXPECT_NEAR(before - course.body().position().y, gravity * dt(), 1e-4f) << "frame " << frames;
  }
  EXPECT_NEAR(start - course.body().position().y, gravity * dt() * static_cast<float>(frames), 1e-3f);
}

TEST_P(FirstPersonMover, OnFlatGroundTheSlopeAdjustmentLeavesTheVelocityAlone) {
  MoverCourse course(dt(), {0, 0, kOpenGround});
  ASSERT_TRUE(course.Settle());
  course.input().SetAxis("Vertical", 1);
  course.input().SetAxis("Horizontal", 0.5f);
  for (int frame = 0; frame < 20; ++frame) {
    course.Step();
    EXPECT_FLOAT_EQ(course.mover().LastMovement().y, -course.mover().gravity * dt()) << "frame " << frame;
  }
  // Exact equality is intended, for falling and rising velocities alike: on level ground the
  // vector comes back untouched.
  for (const Vector3 velocity : {Vector3(0, -10, 4), Vector3(3, -1, -2), Vector3(0, 5, 1)}) {
    EXPECT_EQ(course.mover().AdjustVelocityToSlope(velocity), velocity);
  }
}

TEST_P(FirstPersonMover, DownASlopeTheVelocityFollowsItWhicheverWayTheBodyFaces) {
  struct Case {
    const char* what;
    bool rampFallsTowardX;
    float yaw;  // degrees: down the ramp
  };
  // Two headings on two ramps catch a slope turn that is applied in the body's own axes instead of
  // the world's.
  const Case cases[] = {{"facing +z", false, 0}, {"turned to face +x", true, 90}};
  for (const Case& slope : cases) {
    SCOPED_TRACE(slope.what);
    MoverCourse course(dt(), {0, 0, kOpenGround}, slope.yaw);
    const engine::Transform& ramp = course.ramp(slope.rampFallsTowardX);
    // Starts 0.3 m off the surface along its normal, so the capsule does not begin inside the
    // ramp; the following 0.2 s bring it into contact.
    course.Teleport(ramp.position() + ramp.up() * 0.3f);
    course.input().SetAxis("Vertical", 1);
    course.StepSeconds(0.2f);
    course.Step();
    const Movement& mover = course.mover();
    // Rebuilds the velocity before the slope is applied: forward speed turned from body to world
    // space, with gravity taken off in world space.
    const Vector3 velocity =
        course.body().TransformDirection({0, 0, mover.DeltaZ()}) - Vector3(0, mover.gravity, 0);
    // The rotation that takes straight up to the ramp's normal tilts the whole velocity, gravity
    // included, onto the slope.
    const Vector3 onSlope = engine::math::FromToRotation(engine::math::kUp, ramp.up()) * velocity;
    // Makes sure the tilt adds downward speed here; otherwise an unadjusted velocity could pass
    // the next check.
    ASSERT_LT(onSlope.y, -mover.gravity);
    EXPECT_NEAR(mover.LastMovement().y, onSlope.y * dt(), 1e-4f);
    EXPECT_TRUE(course.capsule().isGrounded());
  }
}

TEST_P(FirstPersonMover, WhereTheSlopeWouldTurnTheVelocityUpwardGravityStaysAsItIs) {
  MoverCourse course(dt(), {0, 0, kOpenGround}, 180);  // up the ramp that falls toward +z
  Movement& mover = course.mover();
  mover.gravity = 1;  // weak enough for the walking speed to lift the turned velocity
  const engine::Transform& ramp = course.ramp(false);
  course.Teleport(ramp.position() + ramp.up() * 0.3f);
  course.input().SetAxis("Vertical", 1);
  course.StepSeconds(0.3f);
  const Vector3 velocity =
      course.body().TransformDirection({0, 0, mover.DeltaZ()}) - Vector3(0, mover.gravity, 0);
  // Turned onto a slope, y is speed * sin - gravity * cos. At 4 m/s up a 20 degree slope, a
  // gravity of 1 gives 1.37 - 0.94 = 0.43, upward, whereas 10 gives -8.03. The assertion makes
  // sure the upward case is really reached.
  ASSERT_GT((engine::math::FromToRotation(engine::math::kUp, ramp.up()) * velocity).y, 0);
  EXPECT_EQ(mover.AdjustVelocityToSlope(velocity), velocity);
  EXPECT_FLOAT_EQ(mover.LastMovement().y, -mover.gravity * dt());
}

TEST_P(FirstPersonMover, DiagonalInputIsNoFasterThanStraightInput) {
  struct Case {
    float horizontal;
    float vertical;
  };
  // Unscaled, the input (1, 1) has length 1.41 and would be 41 % too fast; (1, -0.8) has 1.28 and
  // covers a diagonal with unequal parts.
  for (const Case input : {Case{0, 1}, Case{1, 1}, Case{-1, 1}, Case{1, -0.8f}}) {
    SCOPED_TRACE(std::to_string(input.horizontal) + ", " + std::to_string(input.vertical));
    MoverCourse course(dt(), {0, 0, kOpenGround});
    ASSERT_TRUE(course.Settle());
    course.input().SetAxis("Horizontal", input.horizontal);
    course.input().SetAxis("Vertical", input.vertical);
    course.StepSeconds(1);
    const float before = course.mover().Speed();
    course.Step();
    EXPECT_NEAR(Planar(course.mover().LastMovement()), before * dt(), 1e-5f);
  }
}

TEST_P(FirstPersonMover, TheLookTurnsTheBodyAndPitchesTheHolderEachOnlyWithItsOwnAxis) {
  MoverCourse course(dt(), {0, 0, kOpenGround});
  ASSERT_TRUE(course.Settle());
  const Movement& mover = course.mover();
  const float sensitivty = mover.sensitivty;
  // Clears the axis after one step, since a value left set would turn the view again in the next
  // frame.
  const auto lookOneFrame = [&](const char* axis, float value) {
    course.input().SetAxis(axis, value);
    course.Step();
    course.input().SetAxis(axis, 0);
  };
  // Measured as a signed difference from 0, so looking up by 10 degrees reads -10 and not 350.
  const auto pitch = [&] { return engine::math::DeltaAngle(0, course.holder().localEulerDegrees().x); };
  const auto yaw = [&] { return engine::math::DeltaAngle(0, course.body().eulerDegrees().y); };

  course.body().SetEulerDegrees({0, 45, 0});  // turned by something else
  lookOneFrame("Mouse Y", 5);
  EXPECT_NEAR(yaw(), 45, 1e-3f) << "no horizontal movement leaves the yaw alone";
  EXPECT_NEAR(pitch(), -5 * sensitivty, 1e-3f) << "moving the mouse up looks up";

  // Set from outside like the yaw above. The next horizontal look writes the mover's own sum, 3 *
  // sensitivity, and so discards the outside 45, while this pitch of 20 survives.
  course.holder().SetLocalEulerDegrees({20, 0, 0});
  lookOneFrame("Mouse X", 3);
  EXPECT_NEAR(yaw(), 3 * sensitivty, 1e-3f) << "the yaw is the accumulated one";
  EXPECT_NEAR(pitch(), 20, 1e-3f) << "no vertical movement leaves the pitch alone";

  course.Step(3);
  EXPECT_NEAR(yaw(), 3 * sensitivty, 1e-3f);
  EXPECT_NEAR(pitch(), 20, 1e-3f);

  // The running sum itself has to be clamped, not just the angle shown. Unclamped, in mouse units
  // it would go from -5 to 995 and back to -5, and the second look would not reach the upper
  // limit.
  lookOneFrame("Mouse Y", -1000);
  EXPECT_FLOAT_EQ(mover.RotationY(), mover.maxVerticalLook);
  EXPECT_NEAR(pitch(), mover.maxVerticalLook, 1e-3f);
  lookOneFrame("Mouse Y", 1000);
  EXPECT_NEAR(pitch(), mover.minVerticalLook, 1e-3f);
  for (int turn = 0; turn < 4; ++turn) {
    lookOneFrame("Mouse X", 100);
  }
  // 3 + 4 * 100 = 403 units; with a sensitivity of 2 that is 806 degrees, more than two full
  // turns, kept as one number.
  EXPECT_FLOAT_EQ(mover.RotationX(), (3 + 400) * sensitivty) << "the yaw accumulates without wrapping";
}

TEST_P(FirstPersonMover, AGamepadRunsWithTheLeftStickPressedAndCrouchesWithB) {
  MoverCourse course(dt(), {0, 0, kOpenGround});
  ASSERT_TRUE(course.Settle());
  course.input().SetGamepadAxis(engine::GamepadAxis::LeftY, 1);
  course.input().SetGamepadButton(engine::GamepadButton::LeftStick, true);
  course.StepSeconds(1);
  EXPECT_EQ(course.mover().moveMode, MoveMode::Run);
  // The stick button is let go before B is pressed, so the crouch is not tested against a held run
  // button.
  course.input().SetGamepadButton(engine::GamepadButton::LeftStick, false);
  course.input().SetGamepadButton(engine::GamepadButton::B, true);
  course.StepSeconds(1);
  EXPECT_EQ(course.mover().moveMode, MoveMode::Crouch);
  EXPECT_FLOAT_EQ(course.capsule().height(), course.mover().crouchHeight);
}

// A mover set up in code, without the template, for faults of content.
engine::Json LoneMover(const std::string& components, float minVerticalLook, float maxVerticalLook) {
  // "holder" under CameraHolder has to match the id of the child object below, which is how the
  // reference finds it.
  const engine::Json fields = {{"gravity", 10},
                               {"walkSpeed", 4},
                               {"runSpeed", 7},
                               {"crouchSpeed", 2},
                               {"moveMode", "Walk"},
                               {"minVerticalLook", minVerticalLook},
                               {"maxVerticalLook", maxVerticalLook},
                               {"sensitivty", 2},
                               {"crouchHeight", 1},
                               {"normalHeight", 1.8},
                               {"CameraHolder", "holder"},
                               {"crouchLayer", {"Ground"}}};
  engine::Json mover = {{"type", "Movement"}, {"fields", fields}};
  // `components` must be the text of a JSON array; the mover is appended, so it comes after the
  // components it may need.
  engine::Json list = engine::Json::parse(components);
  list.push_back(mover);
  return {{"objects",
           {{{"name", "Mover"},
             {"position", {0, 1, 0}},
             {"components", list},
             {"children", {{{"id", "holder"}, {"name", "Holder"}}}}}}}};
}

TEST(FirstPersonMoverContent, WithoutACharacterControllerItWarnsOnceAndStillLooks) {
  PlayerTestWorld game;
  game.Load(LoneMover("[]", -80, 80));
  auto& input = game.world().System<engine::InputManager>().simulation();
  input.SetAxis("Vertical", 1);
  input.SetKey(Key::C, true);
  input.SetAxis("Mouse X", 5);
  game.Step(10);
  const engine::Transform& mover = game.Find("Mover").transform();
  // Forward input was held for ten frames, yet the body has not moved or fallen from its height of
  // 1.
  EXPECT_EQ(mover.position(), Vector3(0, 1, 0));
  // Ten frames of 5 units at sensitivity 2 make 100 degrees, which stays below 180 and so reads
  // back without wrapping.
  EXPECT_NEAR(mover.eulerDegrees().y, 10 * 5 * 2, 1e-3f);
  // Ten frames without the controller may add up to one warning, not one per frame.
  ASSERT_EQ(game.log().CountLevel(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(game.log().Contains("Movement on Mover: no CharacterController on the object"));
  EXPECT_EQ(game.log().CountLevel(engine::LogLevel::Error), 0);
}

TEST(FirstPersonMoverContent, AnInvertedLookRangeIsReportedAndThePitchStaysAtItsTop) {
  PlayerTestWorld game;
  game.Load(LoneMover(R"([{"type": "CharacterController"}])", 30, -30));
  auto& input = game.world().System<engine::InputManager>().simulation();
  // Mouse down by 3 at sensitivity 2 asks for a pitch of 6. With the bounds swapped, no value
  // satisfies both 30 and -30, and maxVerticalLook wins.
  input.SetAxis("Mouse Y", -3);
  game.Step();
  EXPECT_TRUE(game.log().Contains("Movement on Mover: minVerticalLook 30"));
  EXPECT_EQ(game.log().CountLevel(engine::LogLevel::Error), 1);
  EXPECT_FLOAT_EQ(game.Find("Mover").GetComponent<Movement>()->RotationY(), -30);
}

}  // namespace
}  // namespace player_test
