/*
 * Checks what the player's root does each frame with the weapon in hand: recoil turning the aim,
 * the spine and left hand following it, the animator's weapon index and the ammunition panels. The
 * recoil and index tests use a bare yard and call the context directly, while the spine tests load
 * the first level, whose aim target and bones they measure. Poses and recoil change only when the
 * world steps, so each test steps between an action and its reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidBone.h"
#include "engine/content/SceneSwitcher.h"
#include "player/VHThirdPersonController.h"
#include "tests/weapons/ArmedYard.h"

namespace weapon_test {
namespace {

using namespace Varnhold::ThirdPersonController;

// Recoil is applied per frame and not per second, so the total turn depends on how many frames fit
// into the duration.
TEST(Recoil, TurnsTheAimByTheWeaponsPerFrameValuesSoTwiceTheFrameRateTurnsTwiceAsFar) {
  std::vector<int> frames;
  for (const float frameTime : {1.0f / 30, 1.0f / 60}) {
    ArmedYard yard;
    engine::SceneObject& rifle = yard.Shipped("templates/weapons/KestrelRifle.json", {3, 0.1f, 3});
    yard.PickUp(rifle);
    const VHWeaponData& data = *ArmedYard::WeaponOf(rifle).Data;
    VHPlayerContext& context = yard.yard.context();
    const float pan = context.Pov().pan.value;
    const float tilt = context.Pov().tilt.value;
    context.GenerateRecoil(data.RecoilDuration);
    int recoiled = 0;
    // Counts the frames by the same repeated subtraction the timer undergoes. A duration of 0.16
    // s, for example, takes 5 frames at 30 a second and 10 at 60.
    for (float left = data.RecoilDuration; left > 0; left -= frameTime) {
      ++recoiled;
    }
    // The three extra frames would add to the turn if recoil went on after the timer ran out.
    yard.yard.game.test.Step(recoiled + 3, frameTime);
    frames.push_back(recoiled);
    // Tilt falls as the aim climbs, so the start minus the end is positive. The climb is the same
    // on each frame and can be checked exactly, while the sideways turn is only held within its
    // largest possible sum, in either direction.
    EXPECT_NEAR(tilt - context.Pov().tilt.value, data.VerticalRecoil * static_cast<float>(recoiled), 1e-3f)
        << frameTime;
    EXPECT_LE(std::abs(context.Pov().pan.value - pan),
              data.HorizontalRecoil * static_cast<float>(recoiled) + 1e-3f);
    EXPECT_LE(context.RecoilTime, 0) << "it runs out and stays just below zero";
    // The last subtraction starts from a value above zero, so it cannot end a whole frame below
    // it.
    EXPECT_GT(context.RecoilTime, -frameTime);
  }
  EXPECT_NEAR(frames[1], 2 * frames[0], 1);
}

// A burst of a second at each shipped firearm's fire rate: the aim climbs a few degrees, so a
// burst at a body ten metres off stays on it, as a player drags the aim down a little.
TEST(Recoil, ASecondLongBurstOfEachShippedFirearmClimbsTheAimByAFewDegreesOnly) {
  constexpr float kMostClimb = 5;  // degrees: about a man's height at ten metres
  for (const char* weapon : {"KestrelRifle", "WardenRifle", "SparrowPistol"}) {
    for (const float frameTime : {1.0f / 30, 1.0f / 60}) {
      SCOPED_TRACE(std::string(weapon) + " at " + std::to_string(frameTime));
      ArmedYard yard;
      engine::SceneObject& item =
          yard.Shipped(std::string("templates/weapons/") + weapon + ".json", {3, 0.1f, 3});
      yard.PickUp(item);
      const VHWeaponData& data = *ArmedYard::WeaponOf(item).Data;
      VHPlayerContext& context = yard.yard.context();
      const float tilt = context.Pov().tilt.value;
      // The fire rate is the time between shots. At 0.1 s that is 3 frames at 30 a second and 6 at
      // 60; the minimum of 1 keeps the world moving when shots come faster than frames.
      const int framesPerShot = std::max(1, static_cast<int>(std::lround(data.FireRate / frameTime)));
      for (int shot = 0; static_cast<float>(shot) * data.FireRate < 1; ++shot) {
        // Recoil is asked for without firing, so the burst needs no ammunition and hits nothing.
        context.GenerateRecoil(data.RecoilDuration);
        yard.yard.game.test.Step(framesPerShot, frameTime);
      }
      const float climb = tilt - context.Pov().tilt.value;
      EXPECT_GT(climb, 0.5f) << "a burst is felt";
      EXPECT_LT(climb, kMostClimb);
    }
  }
}

TEST(Recoil, WaitsWithoutAWeaponAndDoesNothingAtExactlyZero) {
  ArmedYard yard;
  VHPlayerContext& context = yard.yard.context();
  const float tilt = context.Pov().tilt.value;
  context.GenerateRecoil(0.2f);
  yard.yard.game.Step(5);
  // The timer has not moved in five frames: it counts down only with a weapon in the hand.
  EXPECT_FLOAT_EQ(context.RecoilTime, 0.2f);
  EXPECT_FLOAT_EQ(context.Pov().tilt.value, tilt);
  yard.PickUp(yard.Shipped("templates/weapons/KestrelRifle.json", {3, 0.1f, 3}));
  context.GenerateRecoil(0);
  // Read afresh, because the recoil that was waiting may have turned the aim once the rifle was in
  // the hand.
  const float held = context.Pov().tilt.value;
  yard.yard.game.Step(3);
  EXPECT_FLOAT_EQ(context.Pov().tilt.value, held);
}

// The first level's player aims at a point ahead of the main camera.
class LevelSpine : public ::testing::Test {
 protected:
  LevelSpine() {
    game.world().System<engine::SceneSwitcher>().LoadScene("FirstLevel");
    game.world().Step(0);
    game.Step(5);
    // The root exists only once the level has loaded, so the lookup comes after the steps.
    root = game.world().FindFirst<VHThirdPersonController>();
  }
  // Equips a named level item by setting the pick-up item and calling the clip's event handler
  // directly, without walking to it or playing the clip. The two steps let the pose follow.
  void Take(const char* name) {
    root->Context().CurrentPickUpItem = game.world().Find(name);
    root->OnItemEquip();
    game.Step(2);
  }
  // How far, in degrees, the spine's forward is from the line to the aim target.
  float SpineOffAim() {
    const Varnhold::IKHepler::LookAtIK& aim = root->Context().WeaponIK();
    const engine::Vector3 toTarget = glm::normalize(aim.LookAt->position() - aim.Spine->position());
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN;
    // the clamp prevents that.
    return glm::degrees(std::acos(std::clamp(glm::dot(toTarget, aim.Spine->forward()), -1.0f, 1.0f)));
  }

  player_test::PlayerTestWorld game;
  VHThirdPersonController* root = nullptr;
};

TEST_F(LevelSpine, TurnsTowardTheAimTargetWithAFirearmButNotWithAKnife) {
  ASSERT_TRUE(root->Context().WeaponIK().LookAt);
  ASSERT_TRUE(root->Context().WeaponIK().Spine);
  const float emptyHanded = SpineOffAim();
  Take("Kestrel Rifle");
  EXPECT_LT(SpineOffAim(), 0.5f);
  // Without this the check above could pass even if nothing turned the spine.
  EXPECT_GT(emptyHanded, 1.0f) << "the animated spine does not point there by itself";
  Take("Field Knife");  // into the melee holster
  // The rifle is still in the hand, so holster 1 puts it away first; holster 4 then draws the
  // knife.
  root->OnWeaponSwitch(1);
  game.Step();
  root->OnWeaponSwitch(4);
  game.Step(2);
  ASSERT_TRUE(root->Context().CurrentWeapon);
  EXPECT_GT(SpineOffAim(), 1.0f);
}

TEST_F(LevelSpine, TheLeftHandGripsTheWeaponExceptDuringAReload) {
  Take("Kestrel Rifle");
  engine::Animator& animator = *root->sceneObject().GetComponent<engine::Animator>();
  const engine::Transform& hand = *animator.FindBone(engine::HumanoidBone::LeftHand);
  // Looks up the current weapon on each call and gives the distance in metres from the hand bone
  // to the weapon's grip point.
  const auto offGrip = [&] {
    const VHWeapon& rifle = *root->Context().CurrentWeapon;
    return glm::distance(hand.position(), rifle.LeftHandRef->position());
  };
  const float gripping = offGrip();
  animator.SetBool("IsReload", true);
  game.Step(2);
  const float reloading = offGrip();
  // Compares the two distances, asking for at least 5 cm between them, so the test does not depend
  // on how exactly the hand meets the grip.
  EXPECT_LT(gripping, reloading - 0.05f) << gripping << " m off the grip against " << reloading << " m";
}

TEST(WeaponIndex, SetAnimatorTakesTheWeaponInTheHandOrZero) {
  ArmedYard yard;
  VHPlayerContext& context = yard.yard.context();
  // Sets a different value first, so the 0 read below has to come from the call without an
  // argument.
  context.SetAnimator(3);
  context.SetAnimator();
  EXPECT_FLOAT_EQ(yard.WeaponIndexParameter(), 0);
  yard.PickUp(yard.Shipped("templates/weapons/SparrowPistol.json", {3, 0.1f, 3}));
  context.SetAnimator(0);
  context.SetAnimator();
  EXPECT_FLOAT_EQ(yard.WeaponIndexParameter(), 2);
}

TEST(UpdateAmmo, RefreshesEveryActiveCarriedWeaponInHierarchyOrderAndAnUnholsteredRifleAsZero) {
  ArmedYard yard;
  yard.CarryAllFour();
  // An inactive weapon is passed over, which is why index 3 is absent below.
  yard.carried["P"]->SetActive(false);
  yard.hud.panels.clear();
  yard.yard.context().UpdateAmmo();
  std::vector<int> indices;
  for (const HudJournal::Panel& panel : yard.hud.panels) {
    indices.push_back(panel.index);
  }
  EXPECT_EQ(indices, (std::vector<int>{1, 2, 4}));
  // This rifle lies on the ground in no holster, so its panel index is 0.
  engine::SceneObject& lying = yard.Shipped("templates/weapons/WardenRifle.json", {8, 0.1f, 3});
  yard.yard.context().UpdateAmmo(ArmedYard::WeaponOf(lying));
  EXPECT_EQ(yard.hud.panels.back().index, 0);
}

}  // namespace
}  // namespace weapon_test
