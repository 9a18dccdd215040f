/*
 * Tests that simulated input reaches every kind of query and that recorded frames can be played
 * back. Play scripts the input of three frames, and QueryProbe, a component in the world, turns
 * the answers it sees during each Step into one line of text. The first test compares those lines
 * with literal text; the second compares the lines of a recorded run with those of its replay.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/AxisInput.h"
#include "tests/input/InputTestSupport.h"

namespace engine::testing {
namespace {

// Writes down, in its every-frame step, what each kind of query answers.
class QueryProbe : public Component {
 public:
  std::vector<std::string> frames;

  // Runs inside Step, so it sees what game code would see in that frame. Digits after a name are
  // held, down and up, Horizontal is smoothed then raw, square brackets hold touches and angle
  // brackets hold pointer events. Phases are printed as numbers, so reordering those enumerations
  // changes the expected text.
  void OnFrame() override {
    InputManager& input = world().System<InputManager>();
    std::ostringstream seen;
    seen << "W " << input.GetKey(Key::W) << input.GetKeyDown(Key::W) << input.GetKeyUp(Key::W) << " Jump "
         << input.GetButton("Jump") << input.GetButtonDown("Jump") << input.GetButtonUp("Jump")
         << " Horizontal " << input.GetAxis("Horizontal") << "/" << input.GetAxisRaw("Horizontal")
         << " Vertical " << input.GetAxis("Vertical") << " MouseX " << input.GetAxis("Mouse X") << " camera "
         << world().System<AxisInput>().Get("Mouse X") << " mouse " << input.pointerPosition().x << ","
         << input.pointerPosition().y << " touches " << input.touchesHeld();
    for (const Touch& touch : input.touches()) {
      seen << " [" << touch.fingerId << " " << static_cast<int>(touch.phase) << " " << touch.position.x << ","
           << touch.position.y << "]";
    }
    for (const PointerChange& event : input.pointerEvents()) {
      seen << " <" << event.pointerId << " " << static_cast<int>(event.phase) << ">";
    }
    frames.push_back(seen.str());
  }
};

// Three frames of play through the simulation.
void Play(InputSimulation& input, int frame) {
  if (frame == 0) {
    input.SetKey(Key::W, true);
    input.SetButton("Jump", true);
    input.SetAxis("Horizontal", 0.5f);
    input.SetMousePosition({320, 240});
    input.MoveMouse({30, 0});
    input.Touch(1, {40, 50});
  } else if (frame == 1) {
    input.SetButton("Jump", false);
    input.Touch(1, {45, 50});
    input.AddPointerChange({PointerChange::kMousePointerId, {1, 2}, PointerPhase::Down});
  } else {
    input.SetKey(Key::W, false);
    input.ClearAxis("Horizontal");
    input.Lift(1);
  }
}

TEST(InputSimulation, ASimulatedFrameIsSeenByEveryQueryAsIfItWereReal) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  input.cursor().SetLockState(CursorMode::Captured);  // the camera looks with a captured mouse only
  QueryProbe& probe = test.Create("probe").AddComponent<QueryProbe>();
  Play(input.simulation(), 0);
  test.Step();
  ASSERT_EQ(probe.frames.size(), 1u);
  // 30 pixels of mouse movement give 3, so a pixel counts 0.1. Horizontal was set directly and
  // skips the smoothing, while Vertical climbs by 0.06 a frame as W is held: 0.06 here and 0.12 in
  // the next frame.
  EXPECT_EQ(
      probe.frames[0],
      "W 110 Jump 110 Horizontal 0.5/0.5 Vertical 0.06 MouseX 3 camera 3 mouse 320,240 touches 1 [0 0 40,50]"
      " <-1 1> <0 0>");
  Play(input.simulation(), 1);
  test.Step();
  EXPECT_EQ(
      probe.frames[1],
      "W 100 Jump 001 Horizontal 0.5/0.5 Vertical 0.12 MouseX 0 camera 0 mouse 320,240 touches 1 [0 1 45,50]"
      " <0 1> <-1 0>")
      << "the mouse movement and the extra pointer event were for one frame only";
}

TEST(InputSimulation, RecordedFramesReplayToTheSameAnswers) {
  std::vector<InputFrame> recording;
  std::vector<std::string> original;
  {
    TestWorld test;
    InputManager& input = test.world().System<InputManager>();
    QueryProbe& probe = test.Create("probe").AddComponent<QueryProbe>();
    for (int frame = 0; frame < 3; ++frame) {
      Play(input.simulation(), frame);
      test.Step();
      // Read after the Step, which is what turns the pending simulation into a finished frame.
      recording.push_back(input.lastSimulatedFrame());
    }
    // Copied out before the block ends, because the probe goes away with its world.
    original = probe.frames;
  }
  TestWorld replay;
  InputManager& input = replay.world().System<InputManager>();
  QueryProbe& probe = replay.Create("probe").AddComponent<QueryProbe>();
  for (const InputFrame& frame : recording) {
    // One recorded frame for each Step, in the recorded order. Vertical builds on the frames
    // before it, so a skipped or doubled frame would change the later lines as well.
    input.simulation().SetNextFrame(frame);
    replay.Step();
  }
  EXPECT_EQ(probe.frames, original);
}

}  // namespace
}  // namespace engine::testing
