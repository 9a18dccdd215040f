/*
 * Checks how a damaged body loses health, empties its bar, flashes and announces its death, at
 * several frame times. Hits land on a child body part and reach the Health on its parent, while a
 * journal elsewhere in the scene listens for the death event. The value and the bar are read
 * straight after a hit, but the flash and the death need a further frame, so the tests step the
 * yard before looking at those two.
 */
#include <gtest/gtest.h>

#include <vector>

#include "enemies/CommonFunctions.h"
#include "enemies/Health.h"
#include "enemies/TrainingDummy.h"
#include "engine/render/MeshDrawer.h"
#include "engine/ui/Image.h"
#include "tests/gameplay/GameplayYard.h"

namespace enemy_test {
namespace {

// Writes down every announced death.
class DeathJournal final : public engine::Component {
 public:
  std::vector<const Health*> deaths;
  // The event belongs to Health as a whole, so one journal hears the deaths of different bodies.
  // It is removed again on disabling because the event outlives the yard of a single test.
  void OnEnabled() override { Health::OnEnemyDied.Add(this, &DeathJournal::Heard); }
  void OnDisabled() override { Health::OnEnemyDied.Remove(this, &DeathJournal::Heard); }
  void Heard(Health& health) { deaths.push_back(&health); }
};

// A training dummy of 100 health with a bar, a body part that flashes (intensity 2 for 0.5 s)
// and a listener of every enemy death.
class EnemyHealthAt : public ::testing::TestWithParam<float> {
 protected:
  EnemyHealthAt() : yard(GetParam()) {
    engine::SceneObject& dummy = yard.test.Create("Dummy");
    health = &dummy.AddComponent<Health>();
    target = &dummy.AddComponent<TrainingDummy>();
    bar = &yard.Bar("Dummy Bar");
    engine::SceneObject& body = yard.test.Create("Body");
    body.transform().SetParent(&dummy.transform());
    mesh = &body.AddComponent<engine::MeshDrawer>();
    health->_healthUI = bar;
    health->Meshes = {engine::Ref<engine::MeshDrawer>(mesh)};
    health->defaultColor = {0.2f, 0.1f, 0.05f, 1};
    health->blinkIntensity = 2;
    health->blinkDuration = 0.5f;
    health->CurrrentHealth = 100;
    deaths = &yard.test.Create("Spawner").AddComponent<DeathJournal>();
    // Only CurrrentHealth was given, yet maxHealth() reads 100 after this step, so the starting
    // value has to be set before it.
    yard.Step();
  }

  void Hit(float damage) {
    Varnhold::CommonFunctions::ApplyDamage(mesh->sceneObject(), damage, engine::Vector3(0));
  }
  // How many times the default colour the body is drawn now (by its red channel).
  [[nodiscard]] float Brightness() const { return mesh->material().color.r / health->defaultColor.r; }

  gameplay_test::GameplayYard yard;
  Health* health = nullptr;
  TrainingDummy* target = nullptr;
  engine::Image* bar = nullptr;
  engine::MeshDrawer* mesh = nullptr;
  DeathJournal* deaths = nullptr;
};

TEST_P(EnemyHealthAt, TwoHitsOfSixtyShowFourTenthsThenEmptyAndOneDeathInTheNextFrame) {
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
  EXPECT_FLOAT_EQ(health->maxHealth(), 100);
  Hit(60);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
  Hit(60);
  // The value may pass below zero, 100 - 120 = -20, while the bar stops at empty instead of -0.2.
  EXPECT_FLOAT_EQ(health->CurrrentHealth, -20);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
  EXPECT_TRUE(deaths->deaths.empty());
  yard.Step();
  EXPECT_EQ(deaths->deaths, (std::vector<const Health*>{health}));
  yard.StepSeconds(1);
  EXPECT_EQ(deaths->deaths.size(), 1u);
}

TEST_P(EnemyHealthAt, ADeadBodyTakesNoMoreDamageButItsHealthStillRestartsTheFlash) {
  health->CurrrentHealth = 0;
  yard.StepSeconds(1);
  ASSERT_TRUE(health->isDead());
  // This goes straight to Health, past the dummy that would hold the damage back.
  health->ApplyDamage(30);
  EXPECT_FLOAT_EQ(health->CurrrentHealth, 0);
  yard.Step();
  // One frame into the flash the factor is 1 + 2 * (0.5 - dt) / 0.5 = 3 - 4 * dt, about 2.93 at dt
  // = 1/60.
  EXPECT_NEAR(Brightness(), 3 - 4 * GetParam(), 1e-4f);
  // The dummy itself, like an enemy, passes nothing on once dead.
  const float before = health->CurrrentHealth;
  Hit(30);
  EXPECT_FLOAT_EQ(health->CurrrentHealth, before);
  EXPECT_EQ(deaths->deaths.size(), 1u);
}

TEST_P(EnemyHealthAt, AHitFlashesThreeTimesTheColourFallingLinearlyBackOverHalfASecond) {
  EXPECT_FLOAT_EQ(Brightness(), 1);
  Hit(10);
  float elapsed = 0;
  const float dt = GetParam();
  for (const float at : {0.0f, 0.25f, 0.5f, 0.75f}) {
    // A flash shows after a step, so even the sample at 0 takes one. Half a frame of slack keeps
    // rounding from adding a step: at dt = 1/60 the sample for 0.25 comes after 15 steps, where
    // the factor is 2.
    while (elapsed + 0.5f * dt < at || elapsed == 0) {
      yard.Step();
      elapsed += dt;
    }
    SCOPED_TRACE(elapsed);
    const float expected = 1 + 2 * std::max(0.0f, (0.5f - elapsed) / 0.5f);
    EXPECT_NEAR(Brightness(), expected, 1e-4f);
  }
  EXPECT_EQ(mesh->material().color, health->defaultColor);
  // All four channels follow the factor, alpha too.
  Hit(10);
  yard.Step();
  EXPECT_NEAR(mesh->material().color.a, (3 - 4 * dt) * health->defaultColor.a, 1e-4f);
}

TEST_P(EnemyHealthAt, CallingDeadFirstSilencesTheDeathForGood) {
  health->Dead();
  Hit(150);
  yard.StepSeconds(1);
  EXPECT_TRUE(deaths->deaths.empty());
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, EnemyHealthAt, ::testing::ValuesIn(gameplay_test::kFrameTimes));

TEST(EnemyHealth, ABodyWithoutABarOrPartsKeepsItsValueAndAZeroMaximumShowsAnEmptyBar) {
  gameplay_test::GameplayYard yard;
  auto& bare = yard.test.Create("Bare").AddComponent<Health>();
  bare.CurrrentHealth = 40;
  auto& unset = yard.test.Create("Unset").AddComponent<Health>();
  engine::Image& bar = yard.Bar("Bar");
  unset._healthUI = bar;
  yard.Step();
  bare.ApplyDamage(15);
  EXPECT_FLOAT_EQ(bare.CurrrentHealth, 25);
  // A zero maximum must not reach the bar as 0 / 0, since NaN would fail this comparison.
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0);
  EXPECT_TRUE(unset.isDead() || unset.CurrrentHealth <= 0);
}

}  // namespace
}  // namespace enemy_test
