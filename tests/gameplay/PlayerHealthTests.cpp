/*
 * Checks the player's health in small hand-built scenes: the bar that follows it, the order of
 * events at death, the cost of falls and the healing pick-up. Three fixtures each build a floor
 * and a player, then add what their tests need: a bar and two cameras, a fall component with a
 * hurt overlay, or a pick-up with a heal overlay. Health is written directly and the player is
 * placed by hand, so each test needs only a few frames to see the effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "gameplay/FallDamage.h"
#include "gameplay/HealUI.h"
#include "gameplay/HealthItems.h"
#include "gameplay/HurtUI.h"
#include "gameplay/PlayerHealth.h"
#include "gameplay/SignalManager.h"
#include "tests/gameplay/GameplayYard.h"

namespace gameplay_test {
namespace {

// A component that only stands in a list of scripts to switch off.
class Bystander final : public engine::Component {};

// The player's health with a bar, both cameras and a hurt overlay, on a floor.
class PlayerHealthAt : public ::testing::TestWithParam<float> {
 protected:
  PlayerHealthAt() : yard(GetParam()) {
    yard.Floor();
    health = &yard.Player();
    bar = &yard.Bar("Health Bar");
    health->healtbar = bar;
    killCam = &yard.test.Create("Kill Camera");
    // The kill camera starts off and the live one on, so a swap at death shows in both flags.
    killCam->SetActive(false);
    liveCam = &yard.test.Create("Live Camera");
    health->killCam = killCam;
    health->liveCam = liveCam;
    // One frame with the references assigned, so the tests begin from a player that has already
    // started.
    yard.Step();
  }

  GameplayYard yard;
  PlayerHealth* health = nullptr;
  engine::Image* bar = nullptr;
  engine::SceneObject* killCam = nullptr;
  engine::SceneObject* liveCam = nullptr;
};

TEST_P(PlayerHealthAt, StartsAtItsMaximumAndTheBarClosesThreeTimesTheFrameTimeOfItsGapEachFrame) {
  EXPECT_FLOAT_EQ(health->currentHealth, 100);
  health->currentHealth = 50;
  yard.Step();
  // The gap is 0.5, and one frame closes 3 * frame time of it: a tenth at 1/30 s, giving 0.95, and
  // a twentieth at 1/60 s, giving 0.975.
  EXPECT_NEAR(bar->fillAmount(), 1 - 0.5f * 3 * GetParam(), 1e-5f);
  yard.StepSeconds(3);
  EXPECT_NEAR(bar->fillAmount(), 0.5f, 1e-3f);
}

TEST_P(PlayerHealthAt, AHitFromThirtyToMinusTenLeavesTheBarAtThreeTenths) {
  health->currentHealth = 30;
  // Four seconds let the bar settle at 0.3 first, so that any movement after the fatal hit would
  // show.
  yard.StepSeconds(4);
  const float settled = bar->fillAmount();
  ASSERT_NEAR(settled, 0.3f, 1e-3f);
  health->currentHealth = -10;
  yard.StepSeconds(1);
  // The bar stops following health at death, so it neither drains to 0 nor goes below it.
  EXPECT_FLOAT_EQ(bar->fillAmount(), settled);
  EXPECT_TRUE(health->isDead());
}

TEST_P(PlayerHealthAt, HealthOfExactlyZeroIsDeathAndTheSequenceRunsOnceInItsOrder) {
  std::vector<std::string> journal;
  auto& controls = health->sceneObject().AddComponent<Bystander>();
  health->scriptsToDisable = {engine::Ref<engine::Component>(controls)};
  health->onDead.AddListener(*health, [&] { journal.push_back("onDead"); });
  // Records the state at the moment of the signal, which is what fixes the order: a check after
  // the steps would see only the end result.
  const auto see = [&] {
    journal.push_back(std::string("signal, kill camera ") + (killCam->activeFlag() ? "on" : "off") +
                      ", live camera " + (liveCam->activeFlag() ? "on" : "off") + ", controls " +
                      (controls.enabled() ? "on" : "off"));
  };
  SignalManager::PlayerDeadSignal.AddListener(*health, see);
  health->currentHealth = 0;
  yard.StepSeconds(2);
  // One entry of each kind after two seconds shows that the sequence does not repeat. The cameras
  // have changed before the signal, and the controls go off after it.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"onDead", "signal, kill camera on, live camera off, controls on"}));
  EXPECT_FALSE(controls.enabled());
  EXPECT_FALSE(yard.log().Contains("All script still running on thid character but he/she is dead."));
}

TEST_P(PlayerHealthAt, WithNoScriptsToDisableTheLogLineComesAfterTheCamerasAndTheSignal) {
  bool logged = false;
  // Looks at the log from inside the signal, when the line must not be there yet; the count at the
  // end shows that it came later.
  SignalManager::PlayerDeadSignal.AddListener(*health, [&] {
    logged = yard.log().Contains("All script still running on thid character but he/she is dead.");
  });
  health->currentHealth = -5;
  yard.Step(3);
  EXPECT_FALSE(logged);
  EXPECT_TRUE(killCam->activeFlag());
  EXPECT_EQ(yard.log().Count("All script still running on thid character but he/she is dead."), 1);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, PlayerHealthAt, ::testing::ValuesIn(kFrameTimes));

TEST(PlayerHealth, DisplaysAHealthPointWhenItsTenfoldReachesTheHealth) {
  GameplayYard yard;
  const PlayerHealth& health = yard.Player();
  // Three points reach 3 * 10 = 30, which covers a health of 30 but not 30.5.
  EXPECT_TRUE(health.DisplayHealthPoint(30, 3));
  EXPECT_FALSE(health.DisplayHealthPoint(30.5f, 3));
  EXPECT_TRUE(health.DisplayHealthPoint(0, 0));
}

// Falls are placed by hand: the player leaves the ground at one height and lands at another.
class Falls : public ::testing::TestWithParam<float> {
 protected:
  Falls() : yard(GetParam()) {
    yard.Floor();
    health = &yard.Player();
    falls = &health->sceneObject().AddComponent<FallDamage>();
    hurt = &yard.Overlay<HurtUI>("Hurt");
    // Lets the ground test find the floor, so that a later Place counts as leaving it.
    yard.Step(2);
  }

  void Place(float height) {
    health->transform().SetPosition(engine::Vector3(0, height, 0));
    yard.Step(2);
  }

  GameplayYard yard;
  PlayerHealth* health = nullptr;
  FallDamage* falls = nullptr;
  HurtUI* hurt = nullptr;
};

TEST_P(Falls, StandingOnTheFloorIsGroundedAndOneMetreUpIsNot) {
  EXPECT_TRUE(falls->IsGrounded());
  Place(1);
  EXPECT_FALSE(falls->IsGrounded());
}

TEST_P(Falls, CostBaseDamagePlusTwicePerMetreAboveFiveAndNothingUpToFive) {
  struct Case {
    float height;
    float damage;
    const char* line;
  };
  // The cost is 10 + 2 * (height - 5): 5.5 m gives 10 + 1 = 11 and 15 m gives 10 + 20 = 30.
  // Exactly 5 m is still free and does not cost the base 10.
  for (const Case& fall : {Case{5, 0, nullptr}, Case{5.5f, 11, "Player mengambil fall damage: 11"},
                           Case{15, 30, "Player mengambil fall damage: 30"}}) {
    SCOPED_TRACE(fall.height);
    health->currentHealth = 100;
    yard.log().Clear();
    // The first frame off the ground is already at the full height, so that becomes the height the
    // fall is measured from.
    Place(fall.height);
    Place(0);
    EXPECT_FLOAT_EQ(health->currentHealth, 100 - fall.damage);
    EXPECT_EQ(hurt->fading(), fall.line != nullptr);
    if (fall.line) {
      EXPECT_EQ(yard.log().Count(fall.line), 1);
    } else {
      EXPECT_FALSE(yard.log().Contains("Player mengambil fall damage: "));
    }
    // Lets the flash die away, so that fading() in the next case can only come from its own fall.
    yard.StepSeconds(1);
  }
}

TEST_P(Falls, AreMeasuredFromWhereThePlayerLeftTheGroundNotFromTheTopOfAJump) {
  // The player leaves the ground at 0.5 m and only then rises to 8. Measured from the top, the
  // landing would cost 10 + 2 * 3 = 16.
  Place(0.5f);
  Place(8);
  Place(0);
  EXPECT_FLOAT_EQ(health->currentHealth, 100);
  EXPECT_FALSE(hurt->fading());
}

TEST_P(Falls, StillHurtInASceneWithoutAHurtOverlay) {
  yard.world().DestroyNow(hurt->sceneObject());
  Place(7);
  Place(0);
  // A fall of 7 m costs 10 + 2 * 2 = 14, with or without an overlay to flash.
  EXPECT_FLOAT_EQ(health->currentHealth, 86);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, Falls, ::testing::ValuesIn(kFrameTimes));

// A health pick-up 3 m ahead of the player, who is walked into it.
class HealthPickUp : public ::testing::Test {
 protected:
  HealthPickUp() {
    yard.Floor();
    health = &yard.Player();
    player = &health->sceneObject();
    health->healtbar = yard.Bar("Health Bar");
    heal = &yard.Overlay<HealUI>("Heal");
    pickUp = &yard.TriggerBox("Health Pick-up", engine::Vector3(0, 0.5f, 3));
    pickUp->AddComponent<HealthItems>();
    yard.Step();
  }

  void WalkIn() {
    player->transform().SetPosition(engine::Vector3(0, 0, 3));
    // Three frames for the trigger to report the overlap and for a used pick-up to be removed.
    yard.Step(3);
  }
  void WalkOut() {
    player->transform().SetPosition(engine::Vector3(0));
    yard.Step(3);
  }

  GameplayYard yard;
  PlayerHealth* health = nullptr;
  engine::SceneObject* player = nullptr;
  HealUI* heal = nullptr;
  engine::SceneObject* pickUp = nullptr;
};

TEST_F(HealthPickUp, GivesItsAmountAboveTheMaximumGoesAndFlashesThenAFullPlayerIsRefused) {
  health->currentHealth = 90;
  WalkIn();
  // The pick-up adds its full 25 to 90 and health is not cut back to 100, while the bar below
  // still stops at 1.
  EXPECT_FLOAT_EQ(health->currentHealth, 115);
  EXPECT_EQ(yard.world().Find("Health Pick-up"), nullptr);
  EXPECT_TRUE(heal->fading());
  yard.StepSeconds(1);
  EXPECT_FLOAT_EQ(health->healtbar->fillAmount(), 1);

  // The player steps out before the second pick-up is placed on the same spot, so that walking in
  // is a new contact.
  WalkOut();
  engine::SceneObject& second = yard.TriggerBox("Second Pick-up", engine::Vector3(0, 0.5f, 3));
  second.AddComponent<HealthItems>();
  WalkIn();
  EXPECT_FLOAT_EQ(health->currentHealth, 115);
  EXPECT_EQ(yard.log().Count("Health is already full"), 1);
  EXPECT_NE(yard.world().Find("Second Pick-up"), nullptr);
}

TEST_F(HealthPickUp, IgnoresWhatIsNotTaggedPlayerAndAPlayerWithoutHealth) {
  health->currentHealth = 50;
  player->SetTag("Untagged");
  WalkIn();
  WalkOut();
  player->SetTag("Player");
  // Removes just the component and leaves the tagged body. `health` is dead from here on, which is
  // why the walking helpers go through `player`.
  yard.world().DestroyNow(*health);
  WalkIn();
  EXPECT_NE(yard.world().Find("Health Pick-up"), nullptr);
  EXPECT_FALSE(heal->fading());
}

}  // namespace
}  // namespace gameplay_test
