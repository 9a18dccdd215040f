/*
 * Checks when state behaviours are told of entry and exit, and on which animator and layer.
 * StateProbe writes a line for each call, so the order of lines shows how two states overlap
 * during a blend, and its optional flag shows how long a state counts as playing. Frames last 0.02
 * s, which turns the durations in the JSON into the step counts used here.
 */
#include <string>
#include <vector>

#include "tests/anim/AnimTest.h"

namespace anim_test {
namespace {

class BehavioursTest : public AnimTest {};

// Idle, and a reload entered on a trigger that returns to Idle at its end; both blend over 0.1 s.
constexpr std::string_view kReload = R"({
  "parameters": [{"name": "Reload", "type": "Trigger"}, {"name": "IsReload", "type": "Bool"}],
  "clips": {"A": {"duration": 0.5}},
  "layers": [{"name": "Base", "states": [
    {"name": "Idle", "clip": "A", "loop": true, "behaviours": [{"type": "StateProbe", "fields": {"label": "idle"}}],
     "transitions": [{"to": "Reloading", "duration": 0.1, "conditions": [{"parameter": "Reload", "mode": "IsTrue"}]}]},
    {"name": "Reloading", "clip": "A",
     "behaviours": [{"type": "StateProbe", "fields": {"label": "reload", "flag": "IsReload"}}],
     "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.1}]}]}]})";

TEST_F(BehavioursTest, EnterRunsWhenATransitionIntoTheStateStartsAndExitWhenTheOneOutOfItEnds) {
  engine::Animator& animator = Bare(kReload);
  const std::vector<std::string>& calls = RecorderOf(animator).calls;
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"idle enter Idle 0 #1"}));

  // The next step starts the transition and enters Reloading at once. The 0.1 s blend is five
  // frames, so Idle's exit comes in the fifth frame after that one: four steps bring no new line,
  // and one more brings the exit.
  animator.SetTrigger("Reload");
  Step();
  EXPECT_EQ(calls.back(), "reload enter Reloading 0 #1");
  EXPECT_TRUE(animator.GetBool("IsReload"));
  Step(4);  // still blending out of Idle
  EXPECT_EQ(calls.size(), 2u);
  Step();
  EXPECT_EQ(calls.back(), "idle exit Idle 0");

  // After these frames Reloading was entered 23 frames ago, which is 0.46 s and short of its 0.5 s
  // clip.
  Step(18);  // the reload nears its end and keeps its flag raised
  EXPECT_TRUE(animator.GetBool("IsReload"));
  // Ten frames are 0.2 s, enough for the rest of the clip and the 0.1 s blend back. Idle is
  // entered when that blend starts and Reloading is left when it ends, so "idle enter" comes
  // before "reload exit" and the flag falls last.
  Step(10);
  EXPECT_EQ(calls, (std::vector<std::string>{"idle enter Idle 0 #1", "reload enter Reloading 0 #1",
                                             "idle exit Idle 0", "idle enter Idle 0 #2",
                                             "reload exit Reloading 0"}));
  EXPECT_FALSE(animator.GetBool("IsReload"));
}

TEST_F(BehavioursTest, InstantTransitionLeavesTheOldStateBeforeEnteringTheNew) {
  // The transition gives no duration, so no blend keeps both states alive and the exit can come
  // first, the reverse of the order in a blended change.
  engine::Animator& animator = Bare(R"({"parameters": [{"name": "Go", "type": "Trigger"}],
    "clips": {"A": {"duration": 1}},
    "layers": [{"name": "Base", "states": [
      {"name": "One", "clip": "A", "behaviours": [{"type": "StateProbe"}],
       "transitions": [{"to": "Two", "conditions": [{"parameter": "Go", "mode": "IsTrue"}]}]},
      {"name": "Two", "clip": "A", "behaviours": [{"type": "StateProbe"}]}]}]})");
  Step();
  animator.SetTrigger("Go");
  Step();
  // Both entries say #1 because each state has a probe of its own with its own count.
  EXPECT_EQ(RecorderOf(animator).calls,
            (std::vector<std::string>{"probe enter One 0 #1", "probe exit One 0", "probe enter Two 0 #1"}));
}

TEST_F(BehavioursTest, EachAnimatorHasItsOwnBehaviourInstances) {
  const engine::AssetRef<engine::AnimationController> shared = Controller(kReload);
  engine::Animator& first = Bare(kReload);
  engine::Animator& second = Bare(kReload);
  // One controller object replaces both of Bare's before the first step. If behaviour instances
  // lived in it, the two animators would share entry counts.
  first.controller = shared;
  second.controller = shared;
  Step();
  first.SetTrigger("Reload");
  // 40 frames are 0.8 s, more than the 0.5 s reload and the 0.1 s blend back together. The looping
  // Idle then adds no further line.
  Step(40);  // the first reloads and comes back to Idle
  EXPECT_EQ(RecorderOf(first).calls.back(), "reload exit Reloading 0");
  EXPECT_EQ(RecorderOf(first).Count("idle enter Idle 0 #2"), 1);
  // The second animator got no trigger, so its single entry and lowered flag show that the first
  // one's parameters and probes did not reach it.
  EXPECT_EQ(RecorderOf(second).calls, (std::vector<std::string>{"idle enter Idle 0 #1"}));
  EXPECT_FALSE(second.GetBool("IsReload"));
}

TEST_F(BehavioursTest, BehavioursOfOtherLayersHearTheirLayerIndex) {
  // The base layer's state has no probe, so the one expected line must come from the second layer,
  // whose index is 1.
  engine::Animator& animator = Bare(R"({"clips": {"A": {"duration": 1}},
    "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "A"}]},
               {"name": "Arms", "states": [{"name": "Aim", "clip": "A", "behaviours": [{"type": "StateProbe"}]}]}]})");
  Step();
  EXPECT_EQ(RecorderOf(animator).calls, (std::vector<std::string>{"probe enter Aim 1 #1"}));
}

}  // namespace
}  // namespace anim_test
