/*
 * Checks that an animator stops its side effects when it should: while disabled, while its object
 * is inactive, after an event disables it within a frame, and once its object is destroyed from a
 * callback. The last test checks that a copied rig moves its own bones. The evidence is the
 * Recorder's lines, the head bone's rotation or a counter kept in the test.
 */
#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/core/World.h"
#include "tests/anim/AnimTest.h"

namespace anim_test {
namespace {

class AnimatorLifecycleTest : public AnimTest {};

// Everything an animator can set off: a behaviour, a clip event, a pose and the IK pass.
constexpr std::string_view kBusy = R"({
  "clips": {"Nod": {"duration": 0.5, "events": [{"time": 0.1, "operation": "Mark"}],
    "curves": [{"humanBone": "Head", "property": "Rotation", "keys": [{"time": 0, "value": [0, 0, 0]},
                                                                      {"time": 0.5, "value": [40, 0, 0]}]}]}},
  "layers": [{"name": "Base", "ikPass": true,
              "states": [{"name": "Nod", "clip": "Nod", "loop": true, "behaviours": [{"type": "StateProbe"}]}]}]})";

TEST_F(AnimatorLifecycleTest, DisabledAnimatorFiresNothingAndLeavesThePoseAlone) {
  engine::Animator& animator = Humanoid(kBusy);
  // Disabled before the first step, so even the entry into the default state is still to come.
  animator.SetEnabled(false);
  engine::Transform& head = *animator.FindBone(engine::HumanoidBone::Head);
  // The clip turns the head about another axis, so a single write by the animator during the 30
  // frames would replace this pose.
  head.SetLocalEulerDegrees({0, 30, 0});
  const engine::Quaternion posed = head.localRotation();
  Step(30);
  EXPECT_TRUE(RecorderOf(animator).calls.empty());
  EXPECT_EQ(head.localRotation(), posed);
  EXPECT_EQ(animator.GetCurrentStateInfo(0).normalisedTime, 0);

  animator.SetEnabled(true);
  // At 0.02 s a frame this plays 0.2 s of the 0.5 s clip: the event at 0.1 s is passed once, while
  // the IK pass runs in each of the ten frames.
  Step(10);
  EXPECT_EQ(RecorderOf(animator).calls.front(), "probe enter Nod 0 #1");
  EXPECT_EQ(RecorderOf(animator).Count("Mark"), 1);
  EXPECT_EQ(RecorderOf(animator).Count("OnIkPass 0"), 10);
  EXPECT_NE(head.localRotation(), posed);
}

TEST_F(AnimatorLifecycleTest, AnimatorOnAnInactiveObjectDoesNotPlay) {
  engine::Animator& animator = Humanoid(kBusy);
  animator.sceneObject().SetActive(false);
  Step(10);
  EXPECT_TRUE(RecorderOf(animator).calls.empty());
  animator.sceneObject().SetActive(true);
  Step();
  EXPECT_EQ(RecorderOf(animator).Count("OnIkPass 0"), 1);
}

TEST_F(AnimatorLifecycleTest, EventThatSwitchesTheAnimatorOffEndsItsFrameThere) {
  // Both events share one time, so their order in the list decides which comes first. Frame three
  // reaches 0.06 s and so crosses 0.05 s.
  engine::Animator& animator = Humanoid(R"({"clips": {"A": {"duration": 1, "events": [
      {"time": 0.05, "operation": "DisableAnimator"}, {"time": 0.05, "operation": "Mark"}]}},
    "layers": [{"name": "Base", "ikPass": true, "states": [{"name": "S", "clip": "A"}]}]})");
  Step(5);  // the events come in the third frame: no Mark, and no IK pass from then on
  EXPECT_EQ(RecorderOf(animator).calls, (std::vector<std::string>{"OnIkPass 0", "OnIkPass 0"}));
  EXPECT_FALSE(animator.enabled());
}

TEST_F(AnimatorLifecycleTest, ObjectDestroyedByItsOwnEventGoesWithoutHarm) {
  engine::Animator& animator = Humanoid(R"({"clips": {"A": {"duration": 1, "events": [
      {"time": 0.05, "operation": "Mark"}, {"time": 0.05, "operation": "Mark"}]}},
    "layers": [{"name": "Base", "ikPass": true, "states": [{"name": "S", "clip": "A"}]}]})");
  engine::World& world = this->world();
  engine::SceneObject& object = animator.sceneObject();
  int marks = 0;
  // The object is destroyed from inside its own IK pass in the third frame. The count lives in the
  // test because the Recorder goes with the object.
  RecorderOf(animator).onAnimatorIK = [&](int) {
    if (++marks == 3) {
      world.DestroyNow(object);
    }
  };
  // Three frames follow the destruction, so an animator that was still updated would push the
  // count past 3.
  Step(6);
  EXPECT_EQ(marks, 3);
  EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(AnimatorLifecycleTest, CopiesOfARigPlayOnTheirOwnBones) {
  engine::Animator& original = Humanoid(kBusy);
  // Copied while the original is still enabled, so that switching the original off afterwards
  // leaves the copy playing.
  engine::SceneObject& copy = Instantiate(world(), original.sceneObject());
  auto& copied = *copy.GetComponent<engine::Animator>();
  ASSERT_NE(copied.FindBone(engine::HumanoidBone::Head), nullptr);
  EXPECT_TRUE(copied.FindBone(engine::HumanoidBone::Head)->IsChildOf(copy.transform()));
  original.SetEnabled(false);
  Step(10);
  // If the copy still pointed at the bones it was copied from, this head would have turned and the
  // copy's would not.
  EXPECT_EQ(original.FindBone(engine::HumanoidBone::Head)->localRotation(), engine::math::Identity());
  EXPECT_NE(copied.FindBone(engine::HumanoidBone::Head)->localRotation(), engine::math::Identity());
}

}  // namespace
}  // namespace anim_test
