#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "tests/player/PlayerYard.h"
#include "weapons/VHPlayerAudioHandler.h"

namespace weapon_test {
namespace {

using Varnhold::ThirdPersonController::VHPlayerAudioHandler;

constexpr const char* kStep = "Play foot step audio";

TEST(Footsteps, SoundOnlyAboveATenthOfFullSpeed) {
  player_test::PlayerYard yard;
  yard.game.Step();
  auto& handler = *yard.player().sceneObject().GetComponent<VHPlayerAudioHandler>();
  struct Case {
    float speed;
    int steps;
  };
  for (const Case& c : std::vector<Case>{{0, 0}, {0.1f, 0}, {0.1001f, 1}, {1, 1}}) {
    yard.game.log().Clear();
    yard.context().Speed = c.speed;
    handler.FootSteps();
    EXPECT_EQ(yard.game.log().Count(kStep), c.steps) << c.speed;
  }
}

TEST(Footsteps, TheWalkAndRunClipsStepTwicePerCycleWhateverTheFrameRate) {
  for (const float frameTime : {1.0f / 30, 1.0f / 60}) {
    player_test::PlayerYard yard;
    yard.Settle();
    yard.StepSeconds(1, frameTime);
    EXPECT_EQ(yard.game.log().Count(kStep), 0) << "standing still, at " << frameTime;
    yard.input().SetAxis("Vertical", 1);
    yard.StepSeconds(0.5f, frameTime);  // up to full speed: the run clip leads the blend
    yard.game.log().Clear();
    yard.StepSeconds(2.8f, frameTime);  // four run cycles of 0.7 s
    EXPECT_NEAR(yard.game.log().Count(kStep), 8, 1) << frameTime;
  }
}

TEST(WeaponAnimationStates, ReloadAndSwingRaiseTheirFlagOnlyWhileTheirStatePlays) {
  struct Case {
    const char* trigger;
    const char* flag;
    float seconds;  // the clip's length
  };
  for (const Case& c : {Case{"Reload", "IsReload", 1.6f}, Case{"MeleeAttack", "IsMeleeAttacking", 0.7f}}) {
    for (const float frameTime : {1.0f / 30, 1.0f / 60}) {
      player_test::PlayerYard yard;
      yard.game.Step();
      engine::Animator& animator = yard.animator();
      animator.SetTrigger(c.trigger);
      yard.StepSeconds(0.2f, frameTime);
      EXPECT_TRUE(animator.GetBool(c.flag)) << c.trigger << " at " << frameTime;
      yard.StepSeconds(c.seconds, frameTime);
      EXPECT_FALSE(animator.GetBool(c.flag)) << c.trigger << " at " << frameTime;
    }
  }
}

}  // namespace
}  // namespace weapon_test
