/*
 * Ties the player's animation clips to the code they call. One part runs the player and watches
 * the results: footsteps counted in the log, and animator flags that are up only while their state
 * plays. The other part builds a table of expected clips, with lengths and timed calls, and
 * compares it with the clips the shipped controller holds. A clip edited without its row in that
 * table, or the other way round, fails here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "tests/player/PlayerTestWorld.h"
#include "tests/player/PlayerYard.h"
#include "weapons/VHPlayerAudioHandler.h"

namespace weapon_test {
namespace {

using Varnhold::ThirdPersonController::VHPlayerAudioHandler;

// Footsteps are counted by this log text, so it has to match what the audio handler writes.
constexpr const char* kStep = "Play foot step audio";

TEST(Footsteps, SoundOnlyAboveATenthOfFullSpeed) {
  player_test::PlayerYard yard;
  yard.game.Step();
  auto& handler = *yard.player().sceneObject().GetComponent<VHPlayerAudioHandler>();
  struct Case {
    float speed;
    int steps;
  };
  // The limit itself is silent: 0.1 gives no step and 0.1001 gives one.
  for (const Case& c : std::vector<Case>{{0, 0}, {0.1f, 0}, {0.1001f, 1}, {1, 1}}) {
    yard.game.log().Clear();
    // The speed is written and the handler called with no world step between them, so the player's
    // own movement cannot replace the value.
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
    // Four cycles of two steps make 8. The tolerance of one allows for a step that falls just
    // inside or outside the measured window.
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
      // Leaves time for the trigger to be taken and the state to be entered before the flag is
      // read.
      yard.StepSeconds(0.2f, frameTime);
      EXPECT_TRUE(animator.GetBool(c.flag)) << c.trigger << " at " << frameTime;
      // The clip's full length is added to the 0.2 s already run, so a reload is read at 1.8 s and
      // a swing at 0.9 s, after either clip has ended.
      yard.StepSeconds(c.seconds, frameTime);
      EXPECT_FALSE(animator.GetBool(c.flag)) << c.trigger << " at " << frameTime;
    }
  }
}

// A call a clip makes on the player root: the holster number of OnWeaponSwitch, the sound of
// PlayOneShot.
struct Call {
  float time;
  std::string operation;
  // Compared with the event's integer parameter; it stays 0 for calls that name no holster.
  int holster = 0;
  std::string asset;
};

struct ClipCalls {
  std::string clip;
  float seconds;
  std::vector<Call> calls;
};

// A switch reaches for each holster in turn, half a second a reach, and takes or leaves the
// weapon when the hand is furthest; it frees the lock-out just before the clip ends, so the layer
// is back in its holding pose with "WeaponIndex" already set.
ClipCalls Switch(int trigger, const std::vector<int>& holsters) {
  // Two holsters give 0.5 * 2 + 0.2 = 1.2 s, with reaches at 0.25 s and 0.75 s and the end call at
  // 1.15 s.
  const float seconds = 0.5f * static_cast<float>(holsters.size()) + 0.2f;
  ClipCalls clip{"Switch" + std::to_string(trigger), seconds, {{0, "OnSwitchStart", 0, ""}}};
  for (std::size_t reach = 0; reach < holsters.size(); ++reach) {
    clip.calls.push_back({0.25f + 0.5f * static_cast<float>(reach), "OnWeaponSwitch", holsters[reach], ""});
  }
  clip.calls.push_back({seconds - 0.05f, "OnSwitchEnd", 0, ""});
  return clip;
}

// Builds the expected table: eight clips written out by hand and sixteen switches computed from
// their holster lists.
std::vector<ClipCalls> WeaponLayerClips() {
  std::vector<ClipCalls> clips = {
      {"Reload", 1.6f, {{0.4f, "OnMagOut", 0, ""}, {1.0f, "OnMagIn", 0, ""}, {1.3f, "OnBolt", 0, ""}}},
      {"ReloadPistol",
       1.2f,
       {{0.25f, "OnMagOut", 0, ""}, {0.65f, "OnMagIn", 0, ""}, {0.9f, "OnBolt", 0, ""}}},
      {"MeleeAttack", 0.7f, {{0.35f, "OnMeleeAttack", 0, ""}}},
      {"PickUp",
       0.8f,
       {{0.4f, "OnItemEquip", 0, ""}, {0.4f, "PlayOneShot", 0, "audio/pickups/pickup_weapon.wav"}}},
      {"HoldNothing", 1, {}},
      {"HoldRifle", 1, {}},
      {"HoldPistol", 1, {}},
      {"HoldKnife", 1, {}},
  };
  // The holster numbers of the weapon switch table, trigger by trigger.
  const std::vector<std::vector<int>> switches = {{1},    {2},    {1, 2}, {2, 1}, {3},    {1, 3},
                                                  {2, 3}, {3, 1}, {3, 2}, {4},    {3, 4}, {1, 4},
                                                  {2, 4}, {4, 1}, {4, 2}, {4, 3}};
  // Triggers count from 1 and the list from 0. A row's place decides its clip name, so the third
  // row, holsters 1 then 2, is Switch3; inserting or reordering rows renames the ones after it.
  for (std::size_t trigger = 1; trigger <= switches.size(); ++trigger) {
    clips.push_back(Switch(static_cast<int>(trigger), switches[trigger - 1]));
  }
  return clips;
}

// Finds a clip by its full path among those the controller holds, or gives null. The controller
// keeps ownership, so the result is good only while the controller lives.
const engine::AnimationClip* Played(const engine::AnimationController& controller, const std::string& path) {
  for (const auto& clip : controller.clips()) {
    if (clip->name() == path) {
      return clip.get();
    }
  }
  return nullptr;
}

TEST(WeaponLayerClips, EachClipThePlayerControllerPlaysMakesItsCallsAtTheirMoments) {
  player_test::PlayerTestWorld game;
  const auto controller =
      AssetsOf(game.world()).Load<engine::AnimationController>("anim/player/PlayerController.json");
  for (const ClipCalls& expected : WeaponLayerClips()) {
    const engine::AnimationClip* clip =
        Played(*controller, "anim/player/clips/weapons/" + expected.clip + ".json");
    ASSERT_NE(clip, nullptr) << expected.clip << " is not played by the controller";
    EXPECT_NEAR(clip->duration(), expected.seconds, 1e-4) << expected.clip;
    // Has to stop the test on a mismatch, since the loop below indexes the clip's events by the
    // expected count.
    ASSERT_EQ(clip->events().size(), expected.calls.size()) << expected.clip;
    for (std::size_t i = 0; i < expected.calls.size(); ++i) {
      const engine::AnimationEvent& event = clip->events()[i];
      // Events are matched by position, so their order counts even when times are equal, as with
      // the two PickUp calls at 0.4 s.
      const Call& call = expected.calls[i];
      const std::string label = expected.clip + " " + call.operation;
      EXPECT_EQ(event.operation, call.operation) << expected.clip << " event " << i;
      EXPECT_NEAR(event.time, call.time, 1e-4) << label;
      EXPECT_EQ(event.intParameter, call.holster) << label;
      EXPECT_EQ(event.stringParameter, call.asset) << label;
    }
  }
}

}  // namespace
}  // namespace weapon_test
