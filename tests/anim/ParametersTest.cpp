/*
 * Checks how an animator stores its controller's parameters: defaults, access by name or by hashed
 * id, damping of floats, and what happens on wrong use. Most tests set a value and read it
 * straight back without a `Step`, since the parameter calls act at once. Wrong use must leave the
 * values alone and log a warning once rather than on every call, which the tests confirm by
 * counting messages in the captured log.
 */
#include "tests/anim/AnimTest.h"

namespace anim_test {
namespace {

class ParametersTest : public AnimTest {};

// One parameter of each kind. The defaults differ from zero and false, so a default that was not
// applied would be noticed; the trigger has none and starts unset.
constexpr std::string_view kParameters = R"({
  "parameters": [{"name": "Speed", "type": "Float", "default": 1.5}, {"name": "Count", "type": "Int", "default": 3},
                 {"name": "Grounded", "type": "Bool", "default": true}, {"name": "Jump", "type": "Trigger"}],
  "clips": {"A": {"duration": 1}},
  "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "A"}]}]})";

TEST_F(ParametersTest, EveryKindStartsAtItsDefaultAndReadsBackByNameAndById) {
  engine::Animator& animator = Bare(kParameters);
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5f);
  EXPECT_EQ(animator.GetInteger("Count"), 3);
  EXPECT_TRUE(animator.GetBool("Grounded"));
  EXPECT_FALSE(animator.GetBool("Jump"));

  // Values are written by id and mostly read by name, which shows that both ways lead to the same
  // parameter. A trigger is read with `GetBool`.
  animator.SetFloat(engine::Animator::HashName("Speed"), 2.5f);
  animator.SetInteger(engine::Animator::HashName("Count"), -4);
  animator.SetBool(engine::Animator::HashName("Grounded"), false);
  animator.SetTrigger(engine::Animator::HashName("Jump"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2.5f);
  EXPECT_EQ(animator.GetInteger("Count"), -4);
  EXPECT_FALSE(animator.GetBool("Grounded"));
  EXPECT_TRUE(animator.GetBool(engine::Animator::HashName("Jump")));
  EXPECT_EQ(log().CountLevel(engine::LogLevel::Warning), 0);
}

TEST_F(ParametersTest, UnknownOrMistypedParametersChangeNothingAndAreLoggedOnce) {
  engine::Animator& animator = Bare(kParameters);
  animator.SetFloat("Sped", 4);
  animator.SetFloat("Sped", 5);
  EXPECT_FLOAT_EQ(animator.GetFloat("Sped"), 0);
  // Had this gone through as false, the `GetBool` below would fail.
  animator.SetFloat("Grounded", 0);
  animator.SetTrigger("Grounded");
  EXPECT_TRUE(animator.GetBool("Grounded"));
  // An id that belongs to no parameter has no name to report, so the message gives the number.
  animator.SetInteger(12345, 1);

  // Two writes and one read use the wrong name, yet there is one message.
  EXPECT_EQ(log().Count("Animator on \"Bare\": controller \"inline.json\" has no parameter \"Sped\""), 1);
  EXPECT_EQ(log().Count("Animator on \"Bare\": parameter \"Grounded\" is a Bool, not a Float"), 1);
  EXPECT_TRUE(
      log().Contains("Animator on \"Bare\": controller \"inline.json\" has no parameter with id 12345"));
}

TEST_F(ParametersTest, AnAnimatorWithoutControllerSaysSoOnceAndReadsZero) {
  engine::SceneObject& object = test_.Create("Empty");
  auto& animator = object.AddComponent<engine::Animator>();
  // Three calls on two different names follow, and the total of one warning shows that the message
  // comes once per animator, not once per parameter.
  animator.SetBool("Dead", true);
  animator.SetFloat("Speed", 1);
  EXPECT_FALSE(animator.GetBool("Dead"));
  Step();
  EXPECT_EQ(log().Count("Animator on \"Empty\": no controller, so parameter \"Dead\" cannot be used"), 1);
  EXPECT_EQ(log().CountLevel(engine::LogLevel::Warning), 1);
}

// Damping moves on only inside `SetFloat`, by the time step handed to it; no `Step` is needed, and
// a caller must repeat the call to get nearer the target.
TEST_F(ParametersTest, DampedFloatGlidesToItsTargetWithoutPassingIt) {
  engine::Animator& animator = Bare(R"({"parameters": [{"name": "Ver", "type": "Float"}],
    "clips": {"A": {"duration": 1}}, "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "A"}]}]})");
  const int ver = engine::Animator::HashName("Ver");
  constexpr float kStep = 0.02f;  // a physics step
  constexpr float kDampTime = 0.15f;
  float previous = 0;
  for (int step = 0; step < 5; ++step) {
    animator.SetFloat(ver, 1, kDampTime, kStep);
    const float value = animator.GetFloat(ver);
    EXPECT_GT(value, previous) << "step " << step;
    EXPECT_LT(value, 1) << "step " << step;
    previous = value;
  }
  // With the five calls above this makes 2.1 s, or 14 damp times, enough to come within a
  // thousandth. Rounding may land on 1 exactly, so equality is allowed here.
  for (int step = 0; step < 100; ++step) {
    animator.SetFloat(ver, 1, kDampTime, kStep);
    ASSERT_LE(animator.GetFloat(ver), 1);
  }
  EXPECT_NEAR(animator.GetFloat(ver), 1, 1e-3f);

  // Released: back to 0 over several steps, not at once.
  animator.SetFloat("Ver", 0, kDampTime, kStep);
  EXPECT_GT(animator.GetFloat(ver), 0.5f);
  for (int step = 0; step < 100; ++step) {
    animator.SetFloat("Ver", 0, kDampTime, kStep);
    ASSERT_GE(animator.GetFloat(ver), 0);
  }
  EXPECT_NEAR(animator.GetFloat(ver), 0, 1e-3f);

  // A damp time of 0 sets the value at once.
  animator.SetFloat(ver, 0.7f, 0, kStep);
  EXPECT_FLOAT_EQ(animator.GetFloat(ver), 0.7f);
}

TEST_F(ParametersTest, ChangingTheControllerStartsFromItsDefaults) {
  engine::Animator& animator = Bare(kParameters);
  animator.SetInteger("Count", 9);
  animator.controller = Controller(kParameters);
  // Read directly after the assignment: the stored 9 must be gone without waiting for a step.
  EXPECT_EQ(animator.GetInteger("Count"), 3);
}

}  // namespace
}  // namespace anim_test
