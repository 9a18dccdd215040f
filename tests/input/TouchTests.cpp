/*
 * Tests the touch list and the pointer events made from fingers and from the mouse. Input comes as
 * SDL events or through the simulation, Step builds the list for that frame, and TouchList copies
 * it into comparable values. A touch stays listed for the frame in which it ends, so the list
 * becomes empty one Step later. Positions are in pixels with y pointing up, and the ids in the
 * list are not those given by the input.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/input/InputTestSupport.h"

namespace engine::testing {
namespace {

struct Seen {
  int fingerId;
  TouchPhase phase;
  Vector2 position;
  Vector2 delta;
  friend bool operator==(const Seen&, const Seen&) = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  return out << "{finger " << seen.fingerId << ", phase " << static_cast<int>(seen.phase) << ", at ("
             << seen.position.x << ", " << seen.position.y << "), delta (" << seen.delta.x << ", "
             << seen.delta.y << ")}";
}

// Reads through touchesHeld and GetTouch, so the indexed access is tested along with the contents
// and their order.
std::vector<Seen> TouchList(const InputManager& input) {
  std::vector<Seen> list;
  for (int i = 0; i < input.touchesHeld(); ++i) {
    const Touch touch = input.GetTouch(i);
    list.push_back({touch.fingerId, touch.phase, touch.position, touch.deltaPosition});
  }
  return list;
}

TEST(Touches, TwoFingersAreListedInTheOrderTheyWentDownAndKeepTheirIds) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  InputSimulation& fingers = input.simulation();
  using P = TouchPhase;

  // The input calls this finger 7, but the list gives it id 0, the lowest one free.
  fingers.Touch(7, {100, 100});
  test.Step();
  EXPECT_EQ(TouchList(input), (std::vector<Seen>{{0, P::Down, {100, 100}, {0, 0}}}));

  fingers.Touch(3, {500, 200});
  test.Step();
  EXPECT_EQ(TouchList(input),
            (std::vector<Seen>{{0, P::Held, {100, 100}, {0, 0}}, {1, P::Down, {500, 200}, {0, 0}}}));

  // From 100,100 to 110,95 gives the delta 10,-5. The finger that did not move is reported as
  // held.
  fingers.Touch(7, {110, 95});
  test.Step();
  EXPECT_EQ(TouchList(input),
            (std::vector<Seen>{{0, P::Moved, {110, 95}, {10, -5}}, {1, P::Held, {500, 200}, {0, 0}}}));

  // The lifted finger keeps its place and id 0 for this frame; only after it can the id be given
  // out again.
  fingers.Lift(7);
  test.Step();
  EXPECT_EQ(TouchList(input),
            (std::vector<Seen>{{0, P::Up, {110, 95}, {0, 0}}, {1, P::Held, {500, 200}, {0, 0}}}));

  fingers.Touch(9, {300, 300});
  test.Step();
  EXPECT_EQ(TouchList(input),
            (std::vector<Seen>{{1, P::Held, {500, 200}, {0, 0}}, {0, P::Down, {300, 300}, {0, 0}}}))
      << "the first finger is gone; the new one takes the lowest free id and goes to the end";
}

TEST(Touches, ScreenTouchesArriveInPixelsWithYUpAndATapShorterThanAFrameIsNotLost) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  input.SetScreenSize({800, 600});
  // On an 800 by 600 screen the finger lands at x 200 and lifts at x 400; y is (1 - 0.25) * 600 =
  // 450. A touch has one phase per frame, so Down is reported first, already at the last position,
  // and Up waits for the next Step.
  input.HandleEvent(FingerEvent(SDL_FINGERDOWN, 42, 0.25f, 0.25f));
  input.HandleEvent(FingerEvent(SDL_FINGERUP, 42, 0.5f, 0.25f));
  test.Step();
  EXPECT_EQ(TouchList(input), (std::vector<Seen>{{0, TouchPhase::Down, {400, 450}, {0, 0}}}))
      << "where it was last seen";
  test.Step();
  EXPECT_EQ(TouchList(input), (std::vector<Seen>{{0, TouchPhase::Up, {400, 450}, {0, 0}}}));
  test.Step();
  EXPECT_EQ(input.touchesHeld(), 0);
}

TEST(Touches, LosingTheWindowFocusCancelsThem) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  input.HandleEvent(FingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  test.Step();
  // No finger-up event follows. The touch is listed for one more frame as Cancelled rather than
  // Up, so that code can tell an interruption from a real lift.
  input.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  test.Step();
  ASSERT_EQ(input.touchesHeld(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Cancelled);
  test.Step();
  EXPECT_EQ(input.touchesHeld(), 0);
}

TEST(Touches, AnIndexOutsideTheListGivesADefaultTouchAndAnError) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  test.Step();
  // With an empty list even index 0 is out of range; the caller gets a default Touch back, and the
  // log names the index and the count.
  EXPECT_EQ(input.GetTouch(0), Touch{});
  EXPECT_TRUE(test.log().Contains("GetTouch(0) is out of range: 0 touches this frame"));
}

TEST(MouseAsTouch, TheLeftButtonActsAsAFingerAndSpeaksToTheUiAsOne) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  input.SetMouseAsTouch(true);
  input.SetScreenSize({800, 600});
  // Window y 100 becomes 600 - 100 = 500. The pointer event carries id 0, that of the first
  // finger, instead of the mouse's own id.
  input.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, true, 100, 100));
  test.Step();
  EXPECT_EQ(TouchList(input), (std::vector<Seen>{{0, TouchPhase::Down, {100, 500}, {0, 0}}}));
  EXPECT_EQ(Records(input.pointerEvents()),
            (std::vector<PointerRecord>{{0, 100.0f, 500.0f, PointerPhase::Down}}));

  input.HandleEvent(MouseMotionEvent(120, 100, 20, 0));
  test.Step();
  EXPECT_EQ(TouchList(input), (std::vector<Seen>{{0, TouchPhase::Moved, {120, 500}, {20, 0}}}));

  input.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, false, 120, 100));
  test.Step();
  EXPECT_EQ(TouchList(input), (std::vector<Seen>{{0, TouchPhase::Up, {120, 500}, {0, 0}}}));
  EXPECT_EQ(Records(input.pointerEvents()),
            (std::vector<PointerRecord>{{0, 120.0f, 500.0f, PointerPhase::Up}}));
}

TEST(PointerEvents, TheMouseIsPointerMinusOneAndTouchesFollowInListOrder) {
  TestWorld test;
  InputManager& input = test.world().System<InputManager>();
  std::vector<PointerChange> heard;
  // The listener collects the events of several steps, whereas pointerEvents() is read for one
  // frame. It fills a local vector by reference, so it must not be called after the test ends.
  const int listener = input.AddPointerListener([&](const PointerChange& event) { heard.push_back(event); });
  // Position and button change in the same frame and give a single Down at the new place, with no
  // Move before it.
  input.simulation().SetMousePosition({10, 10});
  input.simulation().SetKey(Key::Mouse0, true);
  input.simulation().Touch(1, {50, 60});
  test.Step();
  input.simulation().SetMousePosition({15, 10});
  input.simulation().Touch(1, {55, 60});
  test.Step();
  input.simulation().SetKey(Key::Mouse0, false);
  input.simulation().Lift(1);
  test.Step();
  input.RemovePointerListener(listener);
  // Comes after the listener is removed, so expected holds no event for this finger.
  input.simulation().Touch(2, {1, 1});
  test.Step();

  const int mouse = PointerChange::kMousePointerId;
  const std::vector<PointerRecord> expected{
      {mouse, 10.0f, 10.0f, PointerPhase::Down}, {0, 50.0f, 60.0f, PointerPhase::Down},
      {mouse, 15.0f, 10.0f, PointerPhase::Move}, {0, 55.0f, 60.0f, PointerPhase::Move},
      {mouse, 15.0f, 10.0f, PointerPhase::Up},   {0, 55.0f, 60.0f, PointerPhase::Up},
  };
  EXPECT_EQ(Records(heard), expected);
}

}  // namespace
}  // namespace engine::testing
