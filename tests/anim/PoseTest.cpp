/*
 * Checks the way from animation curves to bone transforms. The first tests work on the parts
 * alone: `BoneCurve` samples keys and `StateMotion` shares out weights among blended clips. The
 * `PoseTest` cases then run a whole humanoid through `Step` and read local rotations and
 * positions, covering transitions, layer weights and bones that are missing. A step is 0.02 s, and
 * the expected angles follow from the number of steps taken.
 */
#include <string>
#include <vector>

#include "engine/anim/BoneCurve.h"
#include "engine/anim/StateMotion.h"
#include "tests/anim/AnimTest.h"

namespace anim_test {
namespace {

using engine::HumanoidBone;
using engine::Quaternion;
using engine::Vector3;

class PoseTest : public AnimTest {
 protected:
  static float DegreesBetween(const Quaternion& a, const Quaternion& b) { return engine::math::Angle(a, b); }
};

// A time to sample at and the x expected there, on keys of 1, 3 and 5 at 0.5, 1 and 2 seconds.
struct SampleCase {
  engine::CurveInterpolation interpolation;
  float time;
  float x;
};

TEST(BoneCurveTest, SamplesBetweenKeysAndHoldsBeyondThem) {
  const SampleCase cases[] = {
      {engine::CurveInterpolation::Linear, -1, 1},    {engine::CurveInterpolation::Linear, 0.5f, 1},
      {engine::CurveInterpolation::Linear, 0.75f, 2}, {engine::CurveInterpolation::Linear, 1.5f, 4},
      {engine::CurveInterpolation::Linear, 9, 5},     {engine::CurveInterpolation::Step, 0.75f, 1},
      {engine::CurveInterpolation::Step, 1, 3},       {engine::CurveInterpolation::Step, 9, 5},
  };
  for (const SampleCase& test : cases) {
    // Linear at 0.75 is half-way between 1 and 3 and gives 2; Step holds the earlier key and gives
    // 1. At exactly 1 the Step curve already has the new key's 3. Before the first key and after
    // the last, the nearest key's value holds.
    const engine::BoneCurve curve = engine::BoneCurve::Positions(
        {}, test.interpolation, {0.5f, 1, 2}, {Vector3(1, 0, 0), Vector3(3, 0, 0), Vector3(5, 0, 0)});
    EXPECT_FLOAT_EQ(curve.NearestPoint(test.time).x, test.x)
        << "time " << test.time
        << (test.interpolation == engine::CurveInterpolation::Step ? " step" : " linear");
  }
  // The keys are 20 degrees apart through 180 and 340 degrees apart through 0, so a half-way
  // sample near 0 would mean the long way was taken.
  const engine::BoneCurve turn =
      engine::BoneCurve::Rotations({}, engine::CurveInterpolation::Linear, {0, 1},
                                   {engine::math::Euler(0, 170, 0), engine::math::Euler(0, -170, 0)});
  EXPECT_LT(engine::math::Angle(turn.SampleRotation(0.5f), engine::math::Euler(0, 180, 0)), 0.01f)
      << "keys are joined the short way round";
}

TEST(BoneCurveTest, RotationSamplesAreTheSphericalBlendOfTheirKeysToTheBit) {
  // Recorded runs replay to the bit only if a sample does not depend on how it is worked out.
  const std::vector<float> times = {0, 1, 2, 3, 4};
  // The second and third keys are a thousandth of a degree apart. `glm::slerp` changes to a plain
  // linear mix for nearly equal rotations, and the curve has to match that branch too.
  std::vector<Quaternion> keys = {engine::math::Euler(0, 0, 0), engine::math::Euler(40, 90, 0),
                                  engine::math::Euler(40, 90.001f, 0), engine::math::Euler(-30, 250, 10),
                                  engine::math::Euler(5, 260, 10)};
  const engine::BoneCurve curve =
      engine::BoneCurve::Rotations({}, engine::CurveInterpolation::Linear, times, keys);
  // q and -q are the same rotation, but blending across opposite signs goes the long way. Each key
  // is compared with the one before it after that one's own flip, so the loop must run from front
  // to back.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    keys[i] = glm::normalize(keys[i]);
    if (i > 0 && glm::dot(keys[i - 1], keys[i]) < 0) {
      keys[i] = -keys[i];
    }
  }
  for (std::size_t span = 0; span + 1 < keys.size(); ++span) {
    for (const float fraction : {0.0f, 0.1f, 0.5f, 0.9f}) {
      const float time = times[span] + fraction;
      // Worked out from the rounded `time` instead of reusing `fraction`: 3 + 0.1f - 3 is not 0.1f
      // in floats, and the comparison below is exact.
      const float along = (time - times[span]) / (times[span + 1] - times[span]);
      EXPECT_EQ(curve.SampleRotation(time), glm::slerp(keys[span], keys[span + 1], along))
          << "span " << span << " at " << fraction;
    }
  }
}

// The weights stand in the order of the children. For a 1D blend only the x of the input counts.
struct WeightCase {
  engine::Vector2 input;
  std::vector<float> weights;
};

TEST(StateMotionTest, BlendWeightsFollowTheParameters) {
  // No clip is needed, as the weights depend on the positions alone.
  const auto child = [](float x, float y) {
    return engine::StateMotion::Child{.clip = nullptr, .clipIndex = 0, .position = {x, y}};
  };
  const engine::StateMotion line = engine::StateMotion::Blend1D(0, {child(0, 0), child(1, 0), child(2, 0)});
  // Between two children the weight is split by distance: 0.25 lies a quarter of the way from 0 to
  // 1, giving 0.75 and 0.25. Inputs beyond either end give the end child everything.
  const WeightCase lineCases[] = {{{-1, 0}, {1, 0, 0}},
                                  {{0.25f, 0}, {0.75f, 0.25f, 0}},
                                  {{1.5f, 0}, {0, 0.5f, 0.5f}},
                                  {{7, 0}, {0, 0, 1}}};
  for (const WeightCase& test : lineCases) {
    std::vector<float> weights(3);
    line.Weights(test.input, weights);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(weights[i], test.weights[i], 1e-5f) << "1D input " << test.input.x << " child " << i;
    }
  }
  // Idle in the middle, walks to the four sides.
  const engine::StateMotion plane =
      engine::StateMotion::Blend2D(0, 1, {child(0, 0), child(0, 1), child(0, -1), child(1, 0), child(-1, 0)});
  // An input on a child's position gives that child full weight, and one half-way between the
  // middle and a side splits evenly.
  const WeightCase planeCases[] = {{{0, 0}, {1, 0, 0, 0, 0}},
                                   {{0, 1}, {0, 1, 0, 0, 0}},
                                   {{-1, 0}, {0, 0, 0, 0, 1}},
                                   {{0, 0.5f}, {0.5f, 0.5f, 0, 0, 0}}};
  for (const WeightCase& test : planeCases) {
    std::vector<float> weights(5);
    plane.Weights(test.input, weights);
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_NEAR(weights[i], test.weights[i], 1e-5f)
          << "2D input " << test.input.x << "," << test.input.y << " child " << i;
    }
  }
  // Between two sides the exact split is left open. What must hold is that no weight is negative,
  // they add up to 1, and both neighbours, (0, 1) and (1, 0), take part.
  std::vector<float> diagonal(5);
  plane.Weights({0.7f, 0.7f}, diagonal);
  float total = 0;
  for (const float weight : diagonal) {
    EXPECT_GE(weight, 0);
    total += weight;
  }
  EXPECT_NEAR(total, 1, 1e-5f);
  EXPECT_GT(diagonal[1], 0);
  EXPECT_GT(diagonal[3], 0);
}

TEST_F(PoseTest, ClipPosesBonesByPathAndByHumanoidNameAndLeavesOthersAtRest) {
  engine::Animator& animator = Humanoid(R"({"clips": {"Lean": {"duration": 1, "curves": [
      {"path": "Hips/Spine", "property": "Rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [40, 0, 0]}]},
      {"humanBone": "Head", "property": "Position", "interpolation": "Step",
       "keys": [{"time": 0, "value": [0, 0.1, 0]}, {"time": 0.5, "value": [0, 0.2, 0]}]}]}},
    "layers": [{"name": "Base", "states": [{"name": "Lean", "clip": "Lean"}]}]})");
  engine::Transform& spine = *animator.FindBone(HumanoidBone::Spine);
  engine::Transform& head = *animator.FindBone(HumanoidBone::Head);
  engine::Transform& chest = *animator.FindBone(HumanoidBone::Chest);
  const Vector3 chestRest = chest.localPosition();
  Step(20);  // 0.4 s
  // The spine turns from 0 to 40 degrees in 1 s, so 0.4 s gives 16. The head's curve is stepped
  // and keeps its first key until 0.5 s.
  EXPECT_LT(DegreesBetween(spine.localRotation(), engine::math::Euler(16, 0, 0)), 0.01f);
  EXPECT_FLOAT_EQ(head.localPosition().y, 0.1f);
  Step(10);  // 0.6 s
  EXPECT_FLOAT_EQ(head.localPosition().y, 0.2f);
  // The chest sits below the turned spine but has no curve of its own, so its local values must
  // stay exactly as they were.
  EXPECT_EQ(chest.localPosition(), chestRest);
  EXPECT_EQ(chest.localRotation(), engine::math::Identity());
}

// Each clip has a single key, so its pose holds for the whole second and the measured angles
// depend only on transition progress and layer weight, not on the time within the clip.
constexpr std::string_view kTwoPoses = R"({"parameters": [{"name": "Go", "type": "Trigger"}],
  "clips": {"Straight": {"duration": 1, "curves": [{"humanBone": "Spine", "property": "Rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
            "Bent": {"duration": 1, "curves": [{"humanBone": "Spine", "property": "Rotation", "keys": [{"time": 0, "value": [90, 0, 0]}]}]},
            "Nod": {"duration": 1, "curves": [{"humanBone": "Head", "property": "Rotation", "keys": [{"time": 0, "value": [0, 60, 0]}]}]}},
  "layers": [
    {"name": "Base", "states": [
      {"name": "Straight", "clip": "Straight", "loop": true,
       "transitions": [{"to": "Bent", "duration": 0.2, "conditions": [{"parameter": "Go", "mode": "IsTrue"}]}]},
      {"name": "Bent", "clip": "Bent", "loop": true}]},
    {"name": "Head", "weight": 0.5, "states": [{"name": "Nod", "clip": "Nod", "loop": true}]}]})";

TEST_F(PoseTest, TransitionBlendsFromOnePoseIntoTheNext) {
  engine::Animator& animator = Humanoid(kTwoPoses);
  engine::Transform& spine = *animator.FindBone(HumanoidBone::Spine);
  Step();
  animator.SetTrigger("Go");
  Step(6);  // the transition began in the first of these and has run 0.1 s of its 0.2 s
  // Half of the transition from 0 to 90 degrees.
  EXPECT_LT(DegreesBetween(spine.localRotation(), engine::math::Euler(45, 0, 0)), 0.5f);
  Step(10);
  EXPECT_LT(DegreesBetween(spine.localRotation(), engine::math::Euler(90, 0, 0)), 0.01f);
}

TEST_F(PoseTest, LayerWeightBlendsItsBonesOverTheLayersBelow) {
  engine::Animator& animator = Humanoid(kTwoPoses);
  engine::Transform& head = *animator.FindBone(HumanoidBone::Head);
  Step();
  // Nothing on the base layer moves the head, so a weight of 0.5 takes it half-way from rest to
  // the nod's 60 degrees.
  EXPECT_LT(DegreesBetween(head.localRotation(), engine::math::Euler(0, 30, 0)), 0.01f);
  animator.SetLayerWeight(1, 1);
  Step();
  EXPECT_LT(DegreesBetween(head.localRotation(), engine::math::Euler(0, 60, 0)), 0.01f);
  animator.SetLayerWeight(1, 0);
  Step();
  // At weight 0 the rest pose has to come back exactly, with no trace of the previous step's
  // blend.
  EXPECT_EQ(head.localRotation(), engine::math::Identity());
  animator.SetLayerWeight(0, 0);  // the base layer always plays in full
  Step();
  EXPECT_FLOAT_EQ(animator.LayerWeight(0), 0);
  EXPECT_LT(DegreesBetween(animator.FindBone(HumanoidBone::Spine)->localRotation(), engine::math::Identity()),
            0.01f);
}

TEST_F(PoseTest, HumanoidBonesAreLookedUpThroughTheBoneMap) {
  engine::Animator& animator = Humanoid();
  for (const auto& [bone, name] : engine::EnumNames<HumanoidBone>::kValues) {
    engine::Transform* transform = animator.FindBone(bone);
    // The test rig has no toes, eyes or jaw; for those the lookup must give null. Any other bone
    // sits on an object named like its enum value, somewhere below the animator.
    const bool inRig = std::string(name).find("Toes") == std::string::npos &&
                       std::string(name).find("Eye") == std::string::npos && std::string(name) != "Jaw";
    if (inRig) {
      ASSERT_NE(transform, nullptr) << name;
      EXPECT_EQ(transform->sceneObject().name(), name);
      EXPECT_TRUE(transform->IsChildOf(animator.transform()));
    } else {
      EXPECT_EQ(transform, nullptr) << name;
    }
  }
  engine::SceneObject& head = animator.FindBone(HumanoidBone::Head)->sceneObject();
  // The reference `head` is dead from here on. The lookup must notice the destroyed object and
  // give null, not a stale pointer.
  world().DestroyNow(head);
  EXPECT_EQ(animator.FindBone(HumanoidBone::Head), nullptr);
}

TEST_F(PoseTest, CurvesForBonesTheRigLacksAreSkippedWithOneWarningNamingThem) {
  engine::Animator& animator = Humanoid(R"({"clips": {"Tail": {"duration": 1, "curves": [
      {"path": "Hips/Tail", "property": "Rotation", "keys": [{"time": 0, "value": [10, 0, 0]}]},
      {"humanBone": "Jaw", "property": "Rotation", "keys": [{"time": 0, "value": [10, 0, 0]}]},
      {"humanBone": "Neck", "property": "Rotation", "keys": [{"time": 0, "value": [10, 0, 0]}]}]}},
    "layers": [{"name": "Base", "states": [{"name": "Wag", "clip": "Tail", "loop": true}]}]})");
  // Five steps pose the rig five times, yet the warning comes once and names both missing bones
  // together: one by its path in quotes, the other by its humanoid name.
  Step(5);
  EXPECT_EQ(log().Count(
                "Animator on \"Humanoid\": the clips of \"inline.json\" animate bones the rig does not have, "
                "which stay as they are: \"Hips/Tail\", the humanoid bone Jaw"),
            1);
  EXPECT_EQ(log().CountLevel(engine::LogLevel::Warning), 1);
  // The curve listed after the two missing bones still has to work.
  EXPECT_LT(
      DegreesBetween(animator.FindBone(HumanoidBone::Neck)->localRotation(), engine::math::Euler(10, 0, 0)),
      0.01f);
}

}  // namespace
}  // namespace anim_test
