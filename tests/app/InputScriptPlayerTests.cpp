/*
 * Checks when a script's steps take effect, by playing short scripts against a real input manager
 * in steps of 0.02 seconds. Each call of Frame applies the script for one frame, steps the world
 * and returns the input manager, so the tests read what game code would see in that frame. Calls
 * of Frame are what moves time on, even inside an assertion.
 */
#include "app/InputScriptPlayer.h"

#include <gtest/gtest.h>

#include "engine/input/InputManager.h"
#include "tests/support/TestWorld.h"

namespace varnhold_app {
namespace {

using engine::InputManager;
using engine::PointerPhase;
using engine::Vector2;

// Plays a script into a headless world's real input manager, one frame at a time, and lets the
// test look at what the input manager answers in each frame.
class ScriptedWorld {
 public:
  static constexpr double kFrameTime = 0.02;  // seconds

  explicit ScriptedWorld(std::string_view text, InputScriptPlayer::ElementLocator locate = {})
      : player_(Parse(text)), locate_(std::move(locate)), input_(test_.world().System<InputManager>()) {}

  // Frame `index` (0 first) starts at index × kFrameTime on the script's clock.
  const InputManager& Frame() {
    // Applied before the step, so that the step takes in this frame's input and the caller sees it
    // at once. The time is index times length instead of a running sum, which would gather
    // rounding errors.
    player_.Apply(static_cast<double>(frame_) * kFrameTime, kFrameTime, input_.simulation(), locate_);
    ++frame_;
    test_.Step(1, static_cast<float>(kFrameTime));
    return input_;
  }
  [[nodiscard]] const InputScriptPlayer& player() const { return player_; }
  [[nodiscard]] engine::LogCapture& log() { return test_.log(); }

 private:
  // Runs while the members are being initialised; a script that does not parse fails the test, and
  // value() then throws because there is nothing to play.
  static InputScript Parse(std::string_view text) {
    InputScriptParse parsed = InputScript::Parse(text, "test.txt");
    EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    return std::move(parsed.script).value();
  }

  // Declared before `input_`, which refers to a system inside this world and is initialised after
  // it.
  engine::testing::TestWorld test_;
  InputScriptPlayer player_;
  InputScriptPlayer::ElementLocator locate_;
  InputManager& input_;
  int frame_ = 0;
};

TEST(InputScriptPlayer, AHeldAxisCoversTheFramesThatStartWithinItsTime) {
  // Frames start at 0, 0.02, 0.04...: the hold from 0.05 to 0.15 covers the five frames that
  // start at 0.06 to 0.14.
  ScriptedWorld world("at 0.05\nhold Vertical 0.5 for 0.1\n");
  std::vector<int> held;
  for (int frame = 0; frame < 12; ++frame) {
    // 0.5 is exact in binary, so the comparison can be exact; it also requires the axis to take
    // its full value at once, without a ramp.
    if (world.Frame().GetAxis("Vertical") == 0.5f) {
      held.push_back(frame);
    }
  }
  EXPECT_EQ(held, (std::vector<int>{3, 4, 5, 6, 7}));
}

TEST(InputScriptPlayer, APressIsDownForOneFrameAndUpTheNext) {
  ScriptedWorld world("wait 0.04\npress Jump\n");
  std::vector<std::string> seen;
  for (int frame = 0; frame < 5; ++frame) {
    const InputManager& input = world.Frame();
    seen.push_back(std::string(input.GetButtonDown("Jump") ? "down" : "") +
                   (input.GetButton("Jump") ? "held" : "") + (input.GetButtonUp("Jump") ? "up" : ""));
  }
  // The wait puts the press in frame 2, which starts at 0.04. In that frame the button is both
  // down and held; in frame 3 it is up and no longer held.
  EXPECT_EQ(seen, (std::vector<std::string>{"", "", "downheld", "up", ""}));
}

TEST(InputScriptPlayer, OverlappingHoldsOfOneNameEndAtTheRightTime) {
  // The later axis hold wins while it runs; the button stays held until the last of its holds ends.
  ScriptedWorld world(
      "hold Horizontal 1 for 0.1\nhold Fire for 0.1\nat 0.04\nhold Horizontal -1 for 0.1\nhold Fire for "
      "0.1\n");
  std::vector<float> axis;
  std::vector<bool> fire;
  for (int frame = 0; frame < 9; ++frame) {
    const InputManager& input = world.Frame();
    axis.push_back(input.GetAxis("Horizontal"));
    fire.push_back(input.GetButton("Fire"));
  }
  // The second holds run from 0.04 to 0.14, so they take over at frame 2 and are over at frame 7.
  // The end of the first holds at 0.1, frame 5, must neither zero the axis nor release the button.
  EXPECT_EQ(axis, (std::vector<float>{1, 1, -1, -1, -1, -1, -1, 0, 0}));
  EXPECT_EQ(fire, (std::vector<bool>{true, true, true, true, true, true, true, false, false}));
}

TEST(InputScriptPlayer, SpreadMovementsAddUpToTheWholeMovement) {
  // 0.1 s over frames of 0.02 s starting at 0.01: six frames share the movement unevenly.
  ScriptedWorld world("touch 1 100 100\nat 0.01\nmouse 90 -30 over 0.1\ndrag 1 50 20 over 0.1\n");
  Vector2 mouse(0);
  int movingFrames = 0;
  for (int frame = 0; frame < 10; ++frame) {
    const InputManager& input = world.Frame();
    mouse += input.mouseDelta();
    movingFrames += input.mouseDelta() != Vector2(0) ? 1 : 0;
  }
  // The shares are floats added over several frames, hence a tolerance instead of equality.
  EXPECT_NEAR(mouse.x, 90, 1e-3);
  EXPECT_NEAR(mouse.y, -30, 1e-3);
  EXPECT_EQ(movingFrames, 5);
  // Each Frame call here plays a further frame. The drag is over by then, so the finger rests at
  // 100 + 50 and 100 + 20.
  ASSERT_EQ(world.Frame().touchesHeld(), 1);
  EXPECT_NEAR(world.Frame().GetTouch(0).position.x, 150, 1e-3);
  EXPECT_NEAR(world.Frame().GetTouch(0).position.y, 120, 1e-3);
}

TEST(InputScriptPlayer, FingersGoDownMoveAndLift) {
  // The waits place touch, drag and lift at 0, 0.02 and 0.04, one frame each, so that each phase
  // can be seen by itself.
  ScriptedWorld world("touch 0 10 10\nwait 0.02\ndrag 0 5 0\nwait 0.02\nlift 0\n");
  EXPECT_EQ(world.Frame().GetTouch(0).phase, engine::TouchPhase::Down);
  const engine::Touch moved = world.Frame().GetTouch(0);
  EXPECT_EQ(moved.phase, engine::TouchPhase::Moved);
  EXPECT_EQ(moved.position, Vector2(15, 10));
  // A lifted finger is still listed in the frame of its lift and is gone in the next.
  EXPECT_EQ(world.Frame().GetTouch(0).phase, engine::TouchPhase::Up);
  EXPECT_EQ(world.Frame().touchesHeld(), 0);
}

TEST(InputScriptPlayer, ATapPressesOnTheElementCentreAndReleasesNextFrame) {
  ScriptedWorld world("tap Canvas/Play\nwait 0.1\ntap Canvas/Gone\n", [](std::string_view path) {
    return path == "Canvas/Play" ? std::optional(Vector2(320, 40)) : std::nullopt;
  });
  std::vector<std::pair<int, PointerPhase>> events;
  for (int frame = 0; frame < 8; ++frame) {
    for (const engine::PointerChange& event : world.Frame().pointerEvents()) {
      EXPECT_EQ(event.position, Vector2(320, 40));
      events.emplace_back(frame, event.phase);
    }
  }
  // The second tap comes at 0.1, frame 5, where the locator finds nothing: it adds no pointer
  // event and leaves only the log message.
  EXPECT_EQ(events,
            (std::vector<std::pair<int, PointerPhase>>{{0, PointerPhase::Down}, {1, PointerPhase::Up}}));
  EXPECT_TRUE(
      world.log().Contains("Input script test.txt:3: tap: no UI element \"Canvas/Gone\" on the screen"));
}

TEST(InputScriptPlayer, FinishesOnceEverythingIsReleasedAndTheLastWaitIsOver) {
  ScriptedWorld world("press Jump\nwait 0.1\n");
  int frames = 0;
  // The cap of 50 frames turns a script that never finishes into a failed count instead of an
  // endless loop.
  while (!world.player().finished() && frames < 50) {
    world.Frame();
    ++frames;
  }
  // The frame that starts at 0.08 ends at 0.1.
  EXPECT_EQ(frames, 5);

  ScriptedWorld held("hold Jump for 0.04\n");
  // These two frames start at 0 and 0.02 and cover the whole hold, yet the release needs the frame
  // starting at 0.04, and only then is the script finished.
  held.Frame();
  held.Frame();
  EXPECT_FALSE(held.player().finished()) << "the button is still down";
  EXPECT_TRUE(held.Frame().GetButtonUp("Jump"));
  EXPECT_TRUE(held.player().finished());
}

}  // namespace
}  // namespace varnhold_app
