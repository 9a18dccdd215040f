/*
 * Checks how an animator's layers move between states: conditions, triggers, exit times, blended
 * and any-state transitions, and `Play`. Controllers are written inline as JSON, parameters are
 * set from outside, and a state change shows only after the next `Step`, which lasts 0.02 s. The
 * tests read the outcome through `GetCurrentStateInfo` and `GetNextStateInfo`, whose normalised
 * time counts passes through the state. Step counts are picked to fall just before and just after
 * the moment being tested.
 */
#include <string>

#include "tests/anim/AnimTest.h"

namespace anim_test {
namespace {

class StateMachineTest : public AnimTest {};

// Two looping states that trade places on the trigger "Go", the first also needing "Ready".
constexpr std::string_view kTradePlaces = R"({
  "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Ready", "type": "Bool", "default": true}],
  "clips": {"A": {"duration": 1}},
  "layers": [{"name": "Base", "states": [
    {"name": "Idle", "clip": "A", "loop": true, "transitions": [{"to": "Run", "conditions": [
      {"parameter": "Go", "mode": "IsTrue"}, {"parameter": "Ready", "mode": "IsTrue"}]}]},
    {"name": "Run", "clip": "A", "loop": true, "transitions": [{"to": "Idle", "conditions": [
      {"parameter": "Go", "mode": "IsTrue"}]}]}]}]})";

TEST_F(StateMachineTest, TriggerTakesTheTransitionAndIsConsumedByIt) {
  engine::Animator& animator = Bare(kTradePlaces);
  Step(3);
  ASSERT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));

  animator.SetTrigger("Go");
  // Setting the trigger moves nothing by itself; it stays readable until a step evaluates the
  // transitions.
  EXPECT_TRUE(animator.GetBool("Go"));
  Step();
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Run"));
  // A transition without a duration is complete within the step that takes it, and that step also
  // clears the trigger.
  EXPECT_FALSE(animator.GetBool("Go"));

  Step(5);  // consumed: Run's own transition on "Go" must not bounce back
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Run"));
}

TEST_F(StateMachineTest, TriggerStaysSetUntilATransitionTakesIt) {
  engine::Animator& animator = Bare(kTradePlaces);
  animator.SetBool("Ready", false);
  animator.SetTrigger(engine::Animator::HashName("Go"));
  // With "Ready" false the transition fails as a whole, and a trigger must not be used up by a
  // transition that was not taken.
  Step(4);
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(animator.GetBool("Go"));

  animator.SetBool("Ready", true);
  Step();
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Run"));

  animator.SetTrigger("Go");
  // A trigger taken back before the next step must have no effect; otherwise Run's own transition
  // on "Go" would lead to Idle.
  animator.ResetTrigger("Go");
  Step(2);
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Run"));
}

// One condition and one parameter value. The float is cast for an Int and compared with 0 for a
// Bool, so one field serves all three kinds.
struct ConditionCase {
  const char* parameter;
  const char* mode;
  const char* threshold;  // JSON, or empty for none
  float value;            // what the parameter is set to
  bool taken;
};

TEST_F(StateMachineTest, ConditionsCompareParametersByTheirMode) {
  // "Above" and "Below" are strict: a value equal to the threshold does not pass, which the 0.5
  // and 2 cases pin down.
  const ConditionCase cases[] = {
      {"f", "Above", "0.5", 0.6f, true}, {"f", "Above", "0.5", 0.5f, false},
      {"f", "Below", "0.5", 0.4f, true}, {"f", "Below", "0.5", 0.5f, false},
      {"i", "Above", "2", 3, true},      {"i", "Above", "2", 2, false},
      {"i", "Below", "2", 1, true},      {"i", "Below", "2", 2, false},
      {"i", "Equal", "2", 2, true},      {"i", "Equal", "2", 3, false},
      {"i", "NotEqual", "2", 3, true},   {"i", "NotEqual", "2", 2, false},
      {"b", "IsTrue", "", 1, true},      {"b", "IsTrue", "", 0, false},
      {"b", "IsFalse", "", 0, true},     {"b", "IsFalse", "", 1, false},
  };
  for (const ConditionCase& test : cases) {
    // Bool modes have no threshold, so the key is left out of the JSON altogether.
    const std::string threshold = *test.threshold ? std::string(", \"threshold\": ") + test.threshold : "";
    // The pieces join up to a condition such as {"parameter": "f", "mode": "Above", "threshold":
    // 0.5}, or {"parameter": "b", "mode": "IsTrue"} without a threshold.
    const std::string json = R"({"parameters": [{"name": "f", "type": "Float"}, {"name": "i", "type": "Int"},
                                                 {"name": "b", "type": "Bool"}],
      "clips": {"A": {"duration": 1}},
      "layers": [{"name": "Base", "states": [
        {"name": "From", "clip": "A", "transitions": [{"to": "To", "conditions": [
          {"parameter": ")" + std::string(test.parameter) +
                             R"(", "mode": ")" + test.mode + "\"" + threshold + R"(}]}]},
        {"name": "To", "clip": "A"}]}]})";
    // A new animator for each case, so no state or parameter carries over.
    engine::Animator& animator = Bare(json);
    if (std::string(test.parameter) == "f") {
      animator.SetFloat("f", test.value);
    } else if (std::string(test.parameter) == "i") {
      animator.SetInteger("i", static_cast<int>(test.value));
    } else {
      animator.SetBool("b", test.value != 0);
    }
    Step();
    EXPECT_EQ(animator.GetCurrentStateInfo(0).IsName("To"), test.taken)
        << test.parameter << " " << test.mode << " " << test.threshold << " with " << test.value;
  }
}

TEST_F(StateMachineTest, TransitionWaitsForItsExitTime) {
  // The transition has no conditions, so the exit time alone sets it off. It is a fraction of a
  // pass, here equal to seconds because the clip lasts 1 s.
  engine::Animator& animator = Bare(R"({"clips": {"A": {"duration": 1}},
    "layers": [{"name": "Base", "states": [
      {"name": "Attack", "clip": "A", "transitions": [{"to": "Idle", "exitTime": 0.75}]},
      {"name": "Idle", "clip": "A", "loop": true}]}]})");
  Step(37);  // 0.74 s
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Attack"));
  Step();  // 0.76 s
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(StateMachineTest, ExitTimeBelowOneOnALoopComesRoundOncePerPass) {
  engine::Animator& animator = Bare(R"({"parameters": [{"name": "Done", "type": "Bool"}],
    "clips": {"A": {"duration": 1}},
    "layers": [{"name": "Base", "states": [
      {"name": "Loop", "clip": "A", "loop": true,
       "transitions": [{"to": "Next", "exitTime": 0.5, "conditions": [{"parameter": "Done", "mode": "IsTrue"}]}]},
      {"name": "Next", "clip": "A"}]}]})");
  Step(30);  // 0.6 s: this pass's exit time has gone by
  animator.SetBool("Done", true);
  // The condition has held since 0.6 s, but the exit point at 0.5 was already behind; the
  // transition has to wait for 1.5 and must not fire late in the first pass.
  Step(44);  // 1.48 s
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Loop"));
  Step(2);  // 1.52 s: the next pass reaches it
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Next"));
}

TEST_F(StateMachineTest, BlendedTransitionReportsBothStatesUntilItEnds) {
  engine::Animator& animator = Bare(R"({"parameters": [{"name": "Go", "type": "Trigger"}],
    "clips": {"A": {"duration": 1}},
    "layers": [{"name": "Base", "states": [
      {"name": "Idle", "clip": "A", "loop": true,
       "transitions": [{"to": "Run", "duration": 0.1, "conditions": [{"parameter": "Go", "mode": "IsTrue"}]}]},
      {"name": "Run", "clip": "A", "loop": true}]}]})");
  Step();
  EXPECT_FALSE(animator.IsTransitioning(0));
  animator.SetTrigger("Go");
  Step();
  EXPECT_TRUE(animator.IsTransitioning(0));
  // While blending, the state being left stays the current one and the target is reported as next.
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(animator.GetNextStateInfo(0).IsName("Run"));

  // The step that began the transition counts as its start, so four more make 0.08 s of the 0.1 s,
  // and the two after them reach 0.12 s.
  Step(4);
  EXPECT_TRUE(animator.IsTransitioning(0));
  Step(2);
  EXPECT_FALSE(animator.IsTransitioning(0));
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Run"));
  // Run has been playing since the blend began, six steps of 0.02 s, and keeps that time when it
  // becomes the current state.
  EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalisedTime, 0.12f, 1e-4f);
  // A hash of 0 stands for no state.
  EXPECT_EQ(animator.GetNextStateInfo(0).stateNameHash, 0);
}

TEST_F(StateMachineTest, AnyStateTransitionLeavesEveryStateButDoesNotRestartItsTarget) {
  engine::Animator& animator =
      Bare(R"({"parameters": [{"name": "Die", "type": "Trigger"}, {"name": "Go", "type": "Trigger"}],
    "clips": {"A": {"duration": 1}},
    "layers": [{"name": "Base", "states": [
      {"name": "Idle", "clip": "A", "loop": true,
       "transitions": [{"to": "Run", "conditions": [{"parameter": "Go", "mode": "IsTrue"}]}]},
      {"name": "Run", "clip": "A", "loop": true},
      {"name": "Dead", "clip": "A"}],
      "anyStateTransitions": [{"to": "Dead", "conditions": [{"parameter": "Die", "mode": "IsTrue"}]}]}]})");
  animator.SetTrigger("Go");
  Step(2);
  // The any-state transition is thus tested from a state that has no transitions of its own.
  ASSERT_TRUE(animator.GetCurrentStateInfo(0).IsName("Run"));
  animator.SetTrigger("Die");
  Step();
  ASSERT_TRUE(animator.GetCurrentStateInfo(0).IsName("Dead"));

  Step(10);
  animator.SetTrigger("Die");
  Step();
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Dead"));
  // Dead entered at time 0 and has run eleven steps since, 0.22 s. Had the second trigger
  // restarted it, the time would be back near 0.
  EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalisedTime, 0.22f, 1e-4f);
}

// The expected normalised time is played seconds times both speeds, divided by the clip's seconds:
// 1 s at state speed 2 on a 2 s clip gives 1. The length is the clip's seconds divided by the
// state's speed alone, so an animator speed of 0.5 leaves it at 1.
struct TimeCase {
  float clipSeconds;
  float stateSpeed;
  float animatorSpeed;
  bool loop;
  float playedSeconds;
  float normalisedTime;
  float length;
};

TEST_F(StateMachineTest, NormalisedTimeCountsCompletedPassesAndLengthIsOnePass) {
  const TimeCase cases[] = {
      {1, 1, 1, true, 3.2f, 3.2f, 1},   // three loops and a fifth
      {1, 1, 1, false, 3.2f, 3.2f, 1},  // a one-shot counts on past its end
      {2, 1, 1, true, 1, 0.5f, 2},      // half-way through a 2 s state
      {2, 2, 1, true, 1, 1, 1},         // double speed: one pass a second
      {1, 1, 0.5f, true, 2, 1, 1},      // the animator's speed slows every layer
  };
  for (const TimeCase& test : cases) {
    engine::Animator& animator =
        Bare(R"({"clips": {"A": {"duration": )" + std::to_string(test.clipSeconds) +
             R"(}}, "layers": [{"name": "Base", "states": [
        {"name": "S", "clip": "A", "speed": )" +
             std::to_string(test.stateSpeed) + ", \"loop\": " + (test.loop ? "true" : "false") + "}]}]}");
    animator.speed = test.animatorSpeed;
    test_.StepSeconds(test.playedSeconds);
    const engine::StateInfo info = animator.GetCurrentStateInfo(0);
    // A looping state is not wrapped back to 0..1: 3.2 means three full passes and a fifth of the
    // fourth.
    EXPECT_NEAR(info.normalisedTime, test.normalisedTime, 1e-3f) << "clip " << test.clipSeconds << " s";
    EXPECT_NEAR(info.length, test.length, 1e-5f) << "clip " << test.clipSeconds << " s";
    EXPECT_EQ(info.loop, test.loop);
    // Takes this rig out of play before the next case steps the world.
    animator.sceneObject().SetActive(false);
  }
}

TEST_F(StateMachineTest, BeforeItsFirstStepALayerReportsTheStateItWillStartIn) {
  // "Idle" is listed second, so reporting it shows that the named default state counts, not the
  // first in the list.
  engine::Animator& animator = Bare(R"({"clips": {"A": {"duration": 2}},
    "layers": [{"name": "Base", "defaultState": "Idle",
                "states": [{"name": "Dead", "clip": "A"}, {"name": "Idle", "clip": "A", "loop": true}]}]})");
  engine::StateInfo info = animator.GetCurrentStateInfo(0);
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_FLOAT_EQ(info.length, 2);
  EXPECT_EQ(info.normalisedTime, 0);
  // Before the first step there is no running state to leave, so the requested state is reported
  // straight away. Once a layer has started, `Play` shows only after the next step.
  animator.Play("Dead");
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Dead"));
}

TEST_F(StateMachineTest, StatesAnswerToTheirNameAndTheirLayerPath) {
  engine::Animator& animator = Bare(R"({"clips": {"A": {"duration": 1}},
    "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "A"}]},
               {"name": "Arms", "states": [{"name": "Aim", "clip": "A"}]}]})");
  Step();
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
  // A state matches both its bare name and its name behind its layer's; a different layer's name
  // in front must not match.
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Base.Idle"));
  EXPECT_FALSE(animator.GetCurrentStateInfo(0).IsName("Arms.Idle"));
  EXPECT_TRUE(animator.GetCurrentStateInfo(1).IsName("Aim"));
  EXPECT_EQ(animator.GetLayerIndex("Arms"), 1);
  // Layer numbers out of range are answered with an empty info or false.
  EXPECT_EQ(animator.GetCurrentStateInfo(5).stateNameHash, 0);
  EXPECT_FALSE(animator.IsTransitioning(-1));
}

TEST_F(StateMachineTest, PlaySwitchesAtTheNextStepAndRefusesUnknownStates) {
  engine::Animator& animator = Bare(R"({"clips": {"A": {"duration": 1}},
    "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "A", "loop": true}, {"name": "Dead", "clip": "A"}]}]})");
  Step();
  animator.Play("Dead", 0, 0.5f);
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
  Step();
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Dead"));
  // `Play` sets the start at 0.5 and the same step then advances it by 0.02. A state entered by a
  // transition, by contrast, is still at 0 after the step that enters it.
  EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalisedTime, 0.52f, 1e-4f);

  // Neither request can be met, one for its state and one for its layer, so the layer keeps
  // playing Dead and each leaves its own message.
  animator.Play("Nowhere");
  animator.Play("Idle", 3);
  Step();
  EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Dead"));
  EXPECT_TRUE(log().Contains("Animator on \"Bare\": layer \"Base\" has no state \"Nowhere\""));
  EXPECT_TRUE(log().Contains("Animator on \"Bare\": no layer 3 to play \"Idle\" on"));
}

}  // namespace
}  // namespace anim_test
