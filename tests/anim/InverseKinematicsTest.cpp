/*
 * Checks how the animator's IK pass bends the left arm and turns the head and chest of a humanoid
 * test rig. The tests hang a callback on the rig's recorder; `Step` runs it while the animator
 * works out the frame, and the goals, look target and weights it sets shape the pose of that same
 * frame. Bone transforms are then read back and compared with the goal. The callbacks capture
 * locals by reference, so those locals must outlive each `Step` that can run them.
 */
#include <string>
#include <vector>

#include "tests/anim/AnimTest.h"

namespace anim_test {
namespace {

using engine::HumanoidBone;
using engine::IkGoal;
using engine::Quaternion;
using engine::Vector3;

// The rig stands still with the IK pass on its only layer.
constexpr std::string_view kStill = R"({"clips": {"Still": {"duration": 1}},
  "layers": [{"name": "Base", "ikPass": true, "states": [{"name": "Still", "clip": "Still", "loop": true}]}]})";

// The left forearm bent 60 degrees forward at the elbow.
constexpr std::string_view kBentArm = R"({"clips": {"Bent": {"duration": 1, "curves": [
    {"humanBone": "LeftLowerArm", "property": "Rotation", "keys": [{"time": 0, "value": [0, 60, 0]}]}]}},
  "layers": [{"name": "Base", "ikPass": true, "states": [{"name": "Bent", "clip": "Bent", "loop": true}]}]})";

class InverseKinematicsTest : public AnimTest {
 protected:
  // `FindBone` gives null for a bone the rig lacks, and this dereferences without a check, so ask
  // only for bones the test rig has.
  engine::Transform& Bone(engine::Animator& animator, HumanoidBone bone) { return *animator.FindBone(bone); }

  // How far the left elbow sits in front of (+) or behind (-) the line from shoulder to hand.
  float ElbowForward(engine::Animator& animator) {
    // The part of shoulder-to-elbow that runs along the shoulder-to-hand line is taken away,
    // leaving the sideways offset of the elbow, whose forward component is the result. A straight
    // arm gives about 0. The hand must not sit on the shoulder, as `normalize` would then divide
    // by zero.
    const Vector3 shoulder = Bone(animator, HumanoidBone::LeftUpperArm).position();
    const Vector3 elbow = Bone(animator, HumanoidBone::LeftLowerArm).position();
    const Vector3 line = glm::normalize(Bone(animator, HumanoidBone::LeftHand).position() - shoulder);
    const Vector3 offset = elbow - shoulder - line * glm::dot(elbow - shoulder, line);
    return glm::dot(offset, engine::math::kForward);
  }
};

// One goal for the left hand. The goals used lie within the arm's 0.53 m, for instance (-0.3, 0,
// 0.3) at about 0.42 m, so the hand can get there and no stretching blurs the result.
struct ReachCase {
  Vector3 goal;  // relative to the left shoulder joint (the upper arm's position)
  // Position weight only; the rotation weight stays 1 in all cases.
  float weight;
};

TEST_F(InverseKinematicsTest, LeftHandReachesItsGoal) {
  // The arm is 0.53 m long and straight along -x in the rest pose.
  const ReachCase cases[] = {
      {{-0.3f, 0, 0.3f}, 1},         // in front
      {{0, 0.4f, 0.1f}, 1},          // overhead
      {{0.05f, -0.3f, 0.2f}, 1},     // across the body, low
      {{-0.52f, 0, 0}, 1},           // nearly straight already
      {{-0.2f, 0.1f, 0.35f}, 0.5f},  // half weight: half-way from the animated hand
  };
  for (const ReachCase& test : cases) {
    engine::Animator& animator = Humanoid(kStill);
    // The rest positions are copied before the first `Step`, because the IK pass moves the bones
    // these would otherwise be read from.
    const Vector3 shoulder = Bone(animator, HumanoidBone::LeftUpperArm).position();
    const Vector3 restHand = Bone(animator, HumanoidBone::LeftHand).position();
    const Vector3 restRight = Bone(animator, HumanoidBone::RightHand).position();
    const Vector3 goal = shoulder + test.goal;
    const Quaternion grip = engine::math::Euler(10, 80, -30);
    RecorderOf(animator).onAnimatorIK = [&](int) {
      animator.SetGoalPositionWeight(IkGoal::LeftHand, test.weight);
      animator.SetGoalPosition(IkGoal::LeftHand, goal);
      animator.SetGoalRotationWeight(IkGoal::LeftHand, 1);
      animator.SetGoalRotation(IkGoal::LeftHand, grip);
    };
    Step();
    // With weight 1 this is the goal itself. In the last case the hand rests at (-0.53, 0, 0) from
    // the shoulder and the goal is (-0.2, 0.1, 0.35), so half weight wants (-0.365, 0.05, 0.175).
    const Vector3 wanted = glm::mix(restHand, goal, test.weight);
    EXPECT_LT(glm::distance(Bone(animator, HumanoidBone::LeftHand).position(), wanted), 1e-3f)
        << "goal " << test.goal.x << "," << test.goal.y << "," << test.goal.z;
    // The grip is compared in world space and in full even at half position weight, since the two
    // weights act separately.
    EXPECT_LT(engine::math::Angle(Bone(animator, HumanoidBone::LeftHand).rotation(), grip), 0.1f);
    EXPECT_LE(ElbowForward(animator), 1e-4f) << "a straight arm bends with the elbow back";
    EXPECT_EQ(Bone(animator, HumanoidBone::RightHand).position(), restRight)
        << "the right hand is left alone";
    // The callback refers to locals of this pass through the loop, so its rig is taken out of play
    // before they go out of scope and the next case steps the world.
    animator.sceneObject().SetActive(false);
  }
}

TEST_F(InverseKinematicsTest, BentArmReachesItsGoalKeepingItsBend) {
  engine::Animator& animator = Humanoid(kBentArm);
  // The first step runs without goals, so the next check sees the bend that comes from the clip
  // alone: the hand swings forward and leaves the elbow behind the line.
  Step();
  ASSERT_LT(ElbowForward(animator), -0.05f);
  const Vector3 goal = Bone(animator, HumanoidBone::LeftUpperArm).position() + Vector3(-0.1f, 0.2f, 0.3f);
  RecorderOf(animator).onAnimatorIK = [&](int) {
    animator.SetGoalPositionWeight(IkGoal::LeftHand, 1);
    animator.SetGoalPosition(IkGoal::LeftHand, goal);
  };
  Step();
  EXPECT_LT(glm::distance(Bone(animator, HumanoidBone::LeftHand).position(), goal), 1e-3f);
  // The solver has to keep the elbow on the side where the clip put it; the hand alone would also
  // reach the goal with the elbow flipped forward.
  EXPECT_LT(ElbowForward(animator), 0);
}

TEST_F(InverseKinematicsTest, GoalOutOfReachStretchesTheArmTowardIt) {
  engine::Animator& animator = Humanoid(kStill);
  const Vector3 shoulder = Bone(animator, HumanoidBone::LeftUpperArm).position();
  // About 1.22 m from the shoulder, more than twice the arm's length.
  const Vector3 goal = shoulder + Vector3(-0.5f, 0.5f, 1.0f);
  RecorderOf(animator).onAnimatorIK = [&](int) {
    animator.SetGoalPositionWeight(IkGoal::LeftHand, 1);
    animator.SetGoalPosition(IkGoal::LeftHand, goal);
  };
  Step();
  const Vector3 hand = Bone(animator, HumanoidBone::LeftHand).position();
  // Two checks pin the hand down: full arm length from the shoulder, and on the ray to the goal to
  // within a tenth of a degree.
  EXPECT_NEAR(glm::distance(hand, shoulder), 0.53f, 1e-3f);
  EXPECT_LT(engine::math::Angle(hand - shoulder, goal - shoulder), 0.1f);
}

TEST_F(InverseKinematicsTest, GoalsLastOnlyForTheFrameThatSetsThem) {
  engine::Animator& animator = Humanoid(kStill);
  // A reference to the live transform, so `hand.position()` changes with each step, while `rest`
  // is a copy from before the first.
  engine::Transform& hand = Bone(animator, HumanoidBone::LeftHand);
  const Vector3 rest = hand.position();
  int frames = 0;
  RecorderOf(animator).onAnimatorIK = [&](int) {
    // The callback still runs in the fourth frame but sets nothing, so a goal or look target left
    // over from the third would show up in the pose.
    if (++frames <= 3) {
      animator.SetGoalPositionWeight(IkGoal::LeftHand, 1);
      animator.SetGoalPosition(IkGoal::LeftHand, rest + Vector3(0.2f, 0.1f, 0.3f));
      animator.SetLookWeights(1);
      animator.SetLookTarget(Vector3(5, 1.6f, 5));
    }
  };
  Step(3);
  ASSERT_GT(glm::distance(hand.position(), rest), 0.1f);
  Step();
  EXPECT_LT(glm::distance(hand.position(), rest), 1e-5f);
  EXPECT_EQ(Bone(animator, HumanoidBone::Head).localRotation(), engine::math::Identity());
}

TEST_F(InverseKinematicsTest, LookAtTurnsTheHeadTowardThePointAndTheBodyByItsWeight) {
  engine::Animator& animator = Humanoid(kStill);
  engine::Transform& head = Bone(animator, HumanoidBone::Head);
  engine::Transform& chest = Bone(animator, HumanoidBone::Chest);
  const Vector3 point = head.position() + Vector3(1.5f, 0.5f, 2);
  // Captured by reference: changing it between steps changes what the callback passes on.
  float bodyWeight = 0;
  RecorderOf(animator).onAnimatorIK = [&](int) {
    animator.SetLookWeights(1, bodyWeight, 1);
    animator.SetLookTarget(point);
  };
  Step();
  // The point lies about 38 degrees off straight ahead, well inside the clamp.
  EXPECT_LT(engine::math::Angle(head.forward(), point - head.position()), 0.5f);
  EXPECT_EQ(chest.localRotation(), engine::math::Identity());

  bodyWeight = 0.6f;
  Step();
  // The turned chest carries the head along, so the direction to the point is taken afresh from
  // where the head is now.
  EXPECT_LT(engine::math::Angle(head.forward(), point - head.position()), 0.5f);
  const float chestTurn = engine::math::Angle(chest.forward(), engine::math::kForward);
  const float headTurn = engine::math::Angle(head.forward(), engine::math::kForward);
  // The chest takes a share of the turn and the head makes up the rest, so the chest must have
  // moved noticeably yet less than the head.
  EXPECT_GT(chestTurn, 5);
  EXPECT_LT(chestTurn, headTurn);
}

TEST_F(InverseKinematicsTest, LookAtTurnsNoFurtherThanItsClampAllows) {
  engine::Animator& animator = Humanoid(kStill);
  engine::Transform& head = Bone(animator, HumanoidBone::Head);
  RecorderOf(animator).onAnimatorIK = [&](int) {
    animator.SetLookWeights(1);  // clamp 0.5: at most 90 degrees
    // Almost straight behind, about 178 degrees away. The small x offset gives the turn a definite
    // side.
    animator.SetLookTarget(head.position() + Vector3(0.1f, 0, -3));
  };
  Step();
  EXPECT_NEAR(engine::math::Angle(head.forward(), engine::math::kForward), 90, 0.5f);
}

TEST_F(InverseKinematicsTest, OnlyLayersWithTheIKPassCallOnIkPass) {
  engine::Animator& animator = Humanoid(R"({"clips": {"A": {"duration": 1}},
    "layers": [{"name": "Base", "ikPass": true, "states": [{"name": "S", "clip": "A"}]},
               {"name": "Face", "states": [{"name": "S", "clip": "A"}]},
               {"name": "Arms", "ikPass": true, "states": [{"name": "S", "clip": "A"}]}]})");
  Step(2);
  // Layer 1 does not ask for the pass and is left out; the others are called in layer order within
  // each of the two steps.
  EXPECT_EQ(RecorderOf(animator).calls,
            (std::vector<std::string>{"OnIkPass 0", "OnIkPass 2", "OnIkPass 0", "OnIkPass 2"}));
  RecorderOf(animator).SetEnabled(false);
  Step();
  EXPECT_EQ(RecorderOf(animator).calls.size(), 4u) << "disabled components get no IK pass";
}

}  // namespace
}  // namespace anim_test
