/*
 * Checks the bridge that turns player events into animator parameters, and a helper that asks
 * whether a state is playing. The fixture loads the player's real controller, so a parameter
 * renamed or retyped in that asset fails here. The bridge tests call the bridge and read the
 * animator straight back without stepping a frame, which keeps fired triggers set and readable
 * through GetBool(). The helper test builds its own small controller, where state length and
 * elapsed loops are known numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "player/AnimationHelper.h"
#include "player/VHThirdPersonAnimator.h"
#include "tests/player/PlayerTestWorld.h"

namespace player_test {
namespace {

using engine::ParameterKind;
using Varnhold::ThirdPersonController::VHThirdPersonAnimator;

constexpr const char* kPlayerController = "anim/player/PlayerController.json";

// An object playing the player's own controller, and the bridge over it.
class AnimatorBridge : public ::testing::Test {
 protected:
  AnimatorBridge() {
    engine::SceneObject& object = game.test.Create("Body");
    animator = &object.AddComponent<engine::Animator>();
    // The reference pairs the loaded asset with the path it came from.
    animator->controller = {AssetsOf(game.world()).Load<engine::AnimationController>(kPlayerController),
                            kPlayerController};
    bridge = VHThirdPersonAnimator(object.transform());
    game.Step();  // gives the clock a frame time for the damped parameters
  }

  // Returns the names in ascending number order, so a case can compare the whole list and catch an
  // extra trigger as well as a missing one.
  [[nodiscard]] std::vector<std::string> SetSwitchTriggers() const {
    std::vector<std::string> set;
    for (int number = 1; number <= 16; ++number) {
      const std::string name = "Switch" + std::to_string(number);
      if (animator->GetBool(name)) {
        set.push_back(name);
      }
    }
    return set;
  }

  // Must stay the first member: it is built before the animator pointer and the bridge that refer
  // into its world, and destroyed after them.
  PlayerTestWorld game;
  engine::Animator* animator = nullptr;
  VHThirdPersonAnimator bridge;
};

TEST_F(AnimatorBridge, PlayerControllerDeclaresEveryParameterWithItsKind) {
  struct Expected {
    std::string name;
    ParameterKind type;
  };
  std::vector<Expected> expected = {
      {"Hor", ParameterKind::Float},           {"Ver", ParameterKind::Float},
      {"Jump", ParameterKind::Trigger},        {"GroundDistance", ParameterKind::Float},
      {"IsGrounded", ParameterKind::Bool},     {"ItemPickUp", ParameterKind::Trigger},
      {"IsSwitching", ParameterKind::Bool},    {"WeaponIndex", ParameterKind::Float},
      {"Reload", ParameterKind::Trigger},      {"IsReload", ParameterKind::Bool},
      {"MeleeAttack", ParameterKind::Trigger}, {"IsMeleeAttacking", ParameterKind::Bool},
  };
  for (int number = 1; number <= 16; ++number) {
    expected.push_back({"Switch" + std::to_string(number), ParameterKind::Trigger});
  }
  const engine::AnimationController& controller = *animator->controller;
  for (const Expected& parameter : expected) {
    // Lookup goes by name hash and gives a negative index for an unknown parameter. The assertion
    // has to stop the test there, since the index is used to read the list next.
    const int index = controller.FindParameter(engine::Animator::HashName(parameter.name));
    ASSERT_GE(index, 0) << parameter.name;
    EXPECT_EQ(controller.parameters()[static_cast<std::size_t>(index)].type, parameter.type)
        << parameter.name;
  }
  // Only the presence of this parameter is required; its kind is left open.
  EXPECT_GE(controller.FindParameter(engine::Animator::HashName("FreeMovement")), 0);
}

TEST_F(AnimatorBridge, WeaponSwitchFiresTheTriggerOfItsNumberOnly) {
  struct Case {
    int index;
    std::vector<std::string> fired;
  };
  // The valid numbers are 1 to 16. 0, 17 and -1 lie just outside and must fire nothing instead of
  // failing.
  const std::vector<Case> cases = {
      {0, {}}, {17, {}}, {-1, {}}, {1, {"Switch1"}}, {7, {"Switch7"}}, {16, {"Switch16"}},
  };
  for (const Case& c : cases) {
    // A fired trigger stays set because no frame runs between cases. Without this reset, the case
    // for 16 would still list Switch7 from the case before.
    for (int number = 1; number <= 16; ++number) {
      animator->ResetTrigger("Switch" + std::to_string(number));
    }
    bridge.WeaponSwitch(c.index);
    EXPECT_EQ(SetSwitchTriggers(), c.fired) << "WeaponSwitch(" << c.index << ")";
  }
}

TEST_F(AnimatorBridge, EventsReachTheirParameters) {
  // The weapon number goes into a float parameter, so 3 is read back as 3.0.
  bridge.SetWeaponIdex(3);
  EXPECT_FLOAT_EQ(animator->GetFloat("WeaponIndex"), 3.0f);

  bridge.OnGround(false, 2.5f);
  EXPECT_FALSE(animator->GetBool("IsGrounded"));
  EXPECT_FLOAT_EQ(animator->GetFloat("GroundDistance"), 2.5f);

  bridge.OnSwitch(true);
  EXPECT_TRUE(bridge.IsSwitching());
  bridge.SetReload(true);
  EXPECT_TRUE(bridge.IsReloading());
  EXPECT_FALSE(bridge.IsMeleeAttacking());

  bridge.OnJump();
  bridge.OnReload();
  bridge.OnMeleeAttack();
  bridge.OnItemPickUp();
  // Read before any step, while the triggers are still pending.
  for (const char* trigger : {"Jump", "Reload", "MeleeAttack", "ItemPickUp"}) {
    EXPECT_TRUE(animator->GetBool(trigger)) << trigger;
  }
}

TEST_F(AnimatorBridge, MoveGlidesTowardTheInputInsteadOfJumping) {
  // The first argument drives "Hor" and the second "Ver". One call must end strictly between the
  // start at 0 and the target, which needs the nonzero frame time from the fixture's step.
  bridge.Move(1, -1, 0.15f);
  const float firstVer = animator->GetFloat("Ver");
  const float firstHor = animator->GetFloat("Hor");
  EXPECT_GT(firstVer, -1.0f);
  EXPECT_LT(firstVer, 0.0f);
  EXPECT_GT(firstHor, 0.0f);
  EXPECT_LT(firstHor, 1.0f);
  // No frame is stepped here: each call damps once more by the same frame time, and the values
  // close in on 1 and -1.
  for (int step = 0; step < 100; ++step) {
    bridge.Move(1, -1, 0.15f);
  }
  EXPECT_NEAR(animator->GetFloat("Ver"), -1.0f, 1e-3f);
  EXPECT_NEAR(animator->GetFloat("Hor"), 1.0f, 1e-3f);
}

TEST_F(AnimatorBridge, AnyCallWithoutAStateMachineFailsAsAStaleReference) {
  // Built without a transform, so it has no animator to reach; both a setter and a getter have to
  // throw.
  VHThirdPersonAnimator empty;
  EXPECT_THROW(empty.OnJump(), engine::StaleReferenceError);
  EXPECT_THROW((void)empty.IsReloading(), engine::StaleReferenceError);
}

// One looping state of two seconds; AnimatorIsPlaying compares its length with its normalised time.
TEST(AnimationHelper, ComparesStateLengthWithNormalisedTime) {
  PlayerTestWorld game;
  const engine::Json document = engine::Json::parse(R"({
    "parameters": [],
    "clips": {"Long": {"duration": 2.0, "curves": []}},
    "layers": [{"name": "Base Layer", "defaultState": "Hold",
                "states": [{"name": "Hold", "clip": "Long", "loop": true}]}]})");
  engine::SceneObject& object = game.test.Create("Body");
  auto& animator = object.AddComponent<engine::Animator>();
  animator.controller = {engine::AnimationController::Read(game.world(), document, "inline.json"),
                         "inline.json"};
  using Varnhold::AnimationHelper::AnimationHelper;

  game.test.StepSeconds(1.0f);  // normalised time 0.5 < 2 s
  EXPECT_TRUE(AnimationHelper::AnimatorIsPlaying(animator, 0));
  EXPECT_TRUE(AnimationHelper::AnimatorIsPlaying(animator, "Hold", 0));
  // The time comparison holds at this moment, so the false answer comes from the state's name
  // alone.
  EXPECT_FALSE(AnimationHelper::AnimatorIsPlaying(animator, "Other", 0));

  // 1.0 + 5.4 = 6.4 s on a 2 s clip is 3.2 loops. Normalised time counts whole loops and does not
  // wrap to 0..1, so it can exceed the length of 2.
  game.test.StepSeconds(5.4f);  // normalised time 3.2 > 2 s
  EXPECT_GT(animator.GetCurrentStateInfo(0).normalisedTime, 3.0f);
  EXPECT_FALSE(AnimationHelper::AnimatorIsPlaying(animator, 0));
  EXPECT_FALSE(AnimationHelper::AnimatorIsPlaying(animator, "Hold", 0));
}

}  // namespace
}  // namespace player_test
