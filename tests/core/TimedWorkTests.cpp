/*
 * Checks that routines and delayed calls advance on the world's game clock, stand still at time
 * scale zero, and end when they are stopped, cancelled or lose their owner. One component supplies
 * the routine bodies and the counters; each test starts some work, steps the world by frames or
 * seconds, and reads the counters.
 */
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// Counts how far its routine and its delayed call have come.
class Timed : public Component {
 public:
  int stepsDone = 0;
  int pings = 0;
  int frames = 0;

  // The two waits fall due near 0.5 and 1.0 game seconds, so stepsDone tells which of them has
  // ended.
  Routine TwoWaits() {
    co_await Seconds{0.5f};
    ++stepsDone;
    co_await Seconds{0.5f};
    ++stepsDone;
  }
  Routine EveryFrame() {
    // Has no exit of its own, so it runs until it is stopped or its owner goes. Counting comes
    // before the wait, so starting it already gives 1.
    while (true) {
      ++frames;
      co_await NextFrame{};
    }
  }
  void Ping() { ++pings; }

  static void Reflect(TypeBuilder<Timed>& type) { type.Name("Timed").Operation("Ping", &Timed::Ping); }
};

TEST(Routines, WaitGameSecondsAndFreezeAtTimeScaleZero) {
  TestWorld test;
  TypesOf(test.world()).Register<Timed>();
  Timed& timed = test.Create("timed").AddComponent<Timed>();
  timed.StartRoutine(timed.TwoWaits());

  test.StepSeconds(0.4f);
  EXPECT_EQ(timed.stepsDone, 0);
  // 0.4 + 0.2 = 0.6 seconds, past the first wait but well short of the second.
  test.StepSeconds(0.2f);
  EXPECT_EQ(timed.stepsDone, 1);

  test.world().clock().SetTimeScale(0);
  test.StepSeconds(5.0f);
  EXPECT_EQ(timed.stepsDone, 1) << "game time stood still";

  test.world().clock().SetTimeScale(1);
  // Only scaled time counts: 0.6 + 0 + 0.5 = 1.1 seconds, which passes the end of the second wait.
  test.StepSeconds(0.5f);
  EXPECT_EQ(timed.stepsDone, 2);
}

TEST(Routines, ARoutineRunsToItsFirstWaitAtOnceAndResumesOncePerFrame) {
  TestWorld test;
  Timed& timed = test.Create("timed").AddComponent<Timed>();
  timed.StartRoutine(timed.EveryFrame());
  EXPECT_EQ(timed.frames, 1);
  test.Step(3);
  // One count from the start itself plus one for each of the three frames.
  EXPECT_EQ(timed.frames, 4);
}

TEST(Routines, StopByHandleOrByDestroyingTheOwner) {
  TestWorld test;
  Timed& stopped = test.Create("stopped").AddComponent<Timed>();
  Timed& destroyed = test.Create("destroyed").AddComponent<Timed>();
  const RoutineHandle handle = stopped.StartRoutine(stopped.EveryFrame());
  destroyed.StartRoutine(destroyed.EveryFrame());
  EXPECT_TRUE(handle.IsRunning());

  stopped.StopRoutine(handle);
  test.world().Destroy(destroyed.sceneObject());
  test.Step(3);

  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(stopped.frames, 1);
  // Passing true also finds inactive objects, so a count of one means the owner is gone and not
  // merely hidden.
  EXPECT_EQ(test.world().FindAll<Timed>(true).size(), 1u);
}

TEST(Routines, RunOnThroughADeactivationOfTheirObject) {
  TestWorld test;
  SceneObject& panel = test.Create("panel");
  Timed& timed = panel.AddComponent<Timed>();
  const RoutineHandle handle = timed.StartRoutine(timed.TwoWaits());

  test.StepSeconds(0.2f);
  panel.SetActive(false);
  test.StepSeconds(0.2f);
  panel.SetActive(true);
  test.StepSeconds(0.2f);
  // Of the 0.6 seconds, 0.2 passed while the panel was inactive. Had they not counted, only 0.4
  // would have gone by and no step would be done.
  EXPECT_EQ(timed.stepsDone, 1) << "the first wait ends on time";

  panel.SetActive(false);
  test.StepSeconds(0.6f);
  EXPECT_EQ(timed.stepsDone, 2) << "a hidden object's routine finishes";
  EXPECT_FALSE(handle.IsRunning());

  const RoutineHandle hidden = timed.StartRoutine(timed.EveryFrame());
  test.Step(2);
  EXPECT_TRUE(hidden.IsRunning());
  // Started while the panel is inactive, the routine still counts once at the start and once in
  // each of two frames.
  EXPECT_EQ(timed.frames, 3);
}

TEST(DelayedCalls, RunOnceAfterTheirGameTimeAndFreezeAtTimeScaleZero) {
  TestWorld test;
  TypesOf(test.world()).Register<Timed>();
  Timed& timed = test.Create("timed").AddComponent<Timed>();
  timed.CallLater("Ping", 1.0f);
  EXPECT_TRUE(timed.IsCallPending("Ping"));

  test.StepSeconds(0.5f);
  test.world().clock().SetTimeScale(0);
  test.StepSeconds(3.0f);
  EXPECT_EQ(timed.pings, 0);

  test.world().clock().SetTimeScale(1);
  // 0.5 + 0 + 0.6 = 1.1 game seconds, just past the delay of 1.0.
  test.StepSeconds(0.6f);
  EXPECT_EQ(timed.pings, 1);
  test.StepSeconds(2.0f);
  EXPECT_EQ(timed.pings, 1);
  EXPECT_FALSE(timed.IsCallPending("Ping"));
}

TEST(DelayedCalls, AreDroppedWhenCancelledOrWhenTheOwnerIsDestroyed) {
  TestWorld test;
  TypesOf(test.world()).Register<Timed>();
  Timed& cancelled = test.Create("cancelled").AddComponent<Timed>();
  Timed& doomed = test.Create("doomed").AddComponent<Timed>();
  cancelled.CallLater("Ping", 0.1f);
  cancelled.CancelCall("Ping");
  int calls = 0;
  doomed.CallLater([&calls] { ++calls; }, 0.5f);
  test.world().Destroy(doomed.sceneObject());
  // One second outlasts both delays, 0.1 and 0.5, so counts of zero mean the calls were dropped
  // and are not still waiting.
  test.StepSeconds(1.0f);
  EXPECT_EQ(cancelled.pings, 0);
  EXPECT_EQ(calls, 0);
}

TEST(DelayedCalls, AnUnknownOperationIsLogged) {
  TestWorld test;
  TypesOf(test.world()).Register<Timed>();
  Timed& timed = test.Create("timed").AddComponent<Timed>();
  timed.CallLater("NoSuchOperation", 0.1f);
  // No step has run yet: the name is checked when the call is requested, not when its delay ends.
  EXPECT_TRUE(test.log().Contains("Timed has no operation named 'NoSuchOperation'"));
}

TEST(Clock, CountsFramesAndGameTimeOnTheScaledClock) {
  TestWorld test;
  test.world().clock().SetTimeScale(0.5f);
  // Ten frames of 0.1 give 1.0 unscaled second; at half scale that is 0.5 game seconds and a delta
  // of 0.05.
  test.Step(10, 0.1f);
  EXPECT_EQ(test.world().clock().frameCount(), 10);
  EXPECT_NEAR(test.world().clock().time(), 0.5, 1e-6);
  EXPECT_NEAR(test.world().clock().unscaledTime(), 1.0, 1e-6);
  EXPECT_FLOAT_EQ(test.world().clock().deltaTime(), 0.05f);
  // A negative scale becomes zero, so game time cannot run backwards.
  test.world().clock().SetTimeScale(-3);
  EXPECT_EQ(test.world().clock().timeScale(), 0.0f);
}

}  // namespace
}  // namespace engine::testing
