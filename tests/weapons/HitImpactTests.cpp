/*
 * Fires the fixture projectile at a player, at enemies of several materials and at nothing, then
 * checks damage, hurt flash, effect and removal. Targets stand on the flight line along +z at
 * height 1, with their front at z 5.7. Tests step until the reference to the projectile turns
 * empty, which is how its end is seen. A hit comes after about 0.2 s, well before the lifetime of
 * some two seconds would remove it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "gameplay/HurtUI.h"
#include "gameplay/PlayerHealth.h"
#include "tests/weapons/WeaponRange.h"
#include "weapons/HitImpact.h"

namespace weapon_test {
namespace {

// Names of the effect objects to look for; their order here is also the order in which
// EffectsPlaced() reports them.
const std::vector<std::string> kEffects{"MetalSpark", "StoneDust", "DirtPuff", "WoodChips", "Blood"};

// The fixture projectile at `position`, flying along +z.
engine::Ref<HitImpact> Launch(WeaponRange& range,
                              const engine::Vector3& position = engine::Vector3(0, 1, 0)) {
  const auto original = AssetsOf(range.world()).Load<engine::SceneObject>("templates/Projectile.json");
  return engine::Instantiate(range.world(), *original, position, engine::math::Identity())
      .GetComponent<HitImpact>();
}

// The capsule reaches from the feet to 1.8 m, so a projectile at height 1 meets it 0.3 m before
// its centre. Being kinematic, the body stays put under gravity and impact.
PlayerHealth& PlayerBody(WeaponRange& range, const engine::Vector3& feet) {
  engine::SceneObject& body = range.test.Create("PlayerBody", feet);
  body.SetTag("Player");
  auto& capsule = body.AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(0.3f);
  capsule.SetHeight(1.8f);
  capsule.SetCenter(engine::Vector3(0, 0.9f, 0));
  body.AddComponent<engine::Rigidbody>().SetKinematic(true);
  return body.AddComponent<PlayerHealth>();
}

HurtUI& HurtFlash(WeaponRange& range) {
  engine::SceneObject& overlay = range.test.Create("Hurt");
  auto& image = overlay.AddComponent<engine::Image>();
  overlay.AddComponent<engine::CanvasGroup>();
  auto& flash = overlay.AddComponent<HurtUI>();
  flash.damageImage = &image;
  return flash;
}

// Steps until the projectile is gone, at most `seconds`.
void StepUntilGone(WeaponRange& range, const engine::Ref<HitImpact>& projectile, float seconds) {
  // Also returns when time runs out, so callers must still check that the projectile is gone.
  for (float elapsed = 0; projectile && elapsed < seconds; elapsed += range.frameTime()) {
    range.Step();
  }
}

// Adds one entry per object found, so an effect placed twice is listed twice and fails the
// comparison.
std::vector<std::string> EffectsPlaced(WeaponRange& range) {
  std::vector<std::string> placed;
  for (const std::string& effect : kEffects) {
    for (std::size_t i = 0; i < range.Named(effect).size(); ++i) {
      placed.push_back(effect);
    }
  }
  return placed;
}

class Projectile : public ::testing::TestWithParam<float> {
 protected:
  WeaponRange range{GetParam()};
};

TEST_P(Projectile, AHitOnThePlayerTakesTheDamageFlashesLeavesFleshAndIsGone) {
  PlayerHealth& health = PlayerBody(range, engine::Vector3(0, 0, 6));
  HurtUI& hurt = HurtFlash(range);
  engine::Ref<HitImpact> projectile = Launch(range);
  range.Step();
  // Read after the first frame, once the components have started, and while the projectile is
  // still far from the body.
  const float before = health.currentHealth;
  StepUntilGone(range, projectile, 1);
  EXPECT_FALSE(projectile);
  EXPECT_EQ(health.currentHealth, before - 15);
  EXPECT_TRUE(hurt.fading());
  ASSERT_EQ(EffectsPlaced(range), (std::vector<std::string>{"Blood"}));
  engine::SceneObject& blood = *range.Named("Blood").front();
  EXPECT_EQ(blood.transform().parent(), nullptr);
  // The effect sits on the capsule's surface: feet at z 6 minus the radius of 0.3 gives 5.7.
  EXPECT_NEAR(blood.transform().position().z, 5.7f, 1e-3f);
}

TEST_P(Projectile, ADeadPlayerIsNotHurtNorFlashedButTheProjectileStillEnds) {
  PlayerHealth& health = PlayerBody(range, engine::Vector3(0, 0, 6));
  HurtUI& hurt = HurtFlash(range);
  range.Step();
  // Health is set after one frame and followed by another, so the death is registered before the
  // projectile is launched.
  health.currentHealth = -5;
  range.Step();
  ASSERT_TRUE(health.isDead());
  engine::Ref<HitImpact> projectile = Launch(range);
  StepUntilGone(range, projectile, 1);
  EXPECT_FALSE(projectile);
  EXPECT_EQ(health.currentHealth, -5);
  EXPECT_FALSE(hurt.fading());
}

TEST_P(Projectile, WithoutHealthOrFlashInTheSceneItStillLeavesItsEffectAndGoes) {
  // The box has no material, no health and no flash, so the "Player" tag alone must bring the
  // blood. Its front is at 6.2 - 0.5 = 5.7.
  engine::SceneObject& body =
      range.Wall("Stand-in", engine::Vector3(0, 1, 6.2f), engine::Vector3(1, 2, 1), std::nullopt);
  body.SetTag("Player");
  engine::Ref<HitImpact> projectile = Launch(range);
  StepUntilGone(range, projectile, 1);
  EXPECT_FALSE(projectile);
  EXPECT_EQ(EffectsPlaced(range), (std::vector<std::string>{"Blood"}));
}

TEST_P(Projectile, OtherSurfacesTakeTheEffectOfTheirMaterialUnparentedAndEnemiesAreNeverHurt) {
  struct Case {
    std::optional<std::string> material;
    std::vector<std::string> effects;
  };
  // "Character" yields nothing here although the player bleeds: on an enemy that surface has no
  // effect. Unlisted and absent materials behave the same way.
  const Case cases[] = {
      {"Metal", {"MetalSpark"}}, {"Stone", {"StoneDust"}}, {"Dirt", {"DirtPuff"}},
      {"Wood", {"WoodChips"}},   {"Character", {}},        {"Glass", {}},
      {std::nullopt, {}},
  };
  for (const Case& tried : cases) {
    SCOPED_TRACE(tried.material.value_or("(no material)"));
    // Each case gets a world of its own, so effects left by an earlier case are not counted.
    WeaponRange lane(GetParam());
    engine::SceneObject& enemy =
        lane.Wall("Enemy", engine::Vector3(0, 1, 6.2f), engine::Vector3(1, 2, 1), tried.material, "Enemy");
    enemy.SetTag("Enemy");
    auto& journal = enemy.AddComponent<DamageJournal>();
    engine::Ref<HitImpact> projectile = Launch(lane);
    StepUntilGone(lane, projectile, 1);
    EXPECT_FALSE(projectile);
    EXPECT_EQ(EffectsPlaced(lane), tried.effects);
    EXPECT_TRUE(journal.damages.empty());
    for (engine::SceneObject* effect : lane.Named(tried.effects.empty() ? "none" : tried.effects.front())) {
      EXPECT_EQ(effect->transform().parent(), nullptr);
    }
  }
}

TEST_P(Projectile, FliesAtItsSpeedAndGoesAfterItsLifetime) {
  engine::Ref<HitImpact> projectile = Launch(range);
  range.Step();
  const float start = projectile->transform().position().z;
  range.StepSeconds(1);
  // 30 m in one second, give or take a single frame's flight, since the stepped time may not come
  // out at exactly a second.
  EXPECT_NEAR(projectile->transform().position().z - start, 30, 30 * GetParam() + 1e-3f);
  // The two checks bracket the lifetime: still there after about 1.9 s, gone after about 2.1 s,
  // both plus the first frame.
  range.StepSeconds(0.9f);
  EXPECT_TRUE(projectile);
  range.StepSeconds(0.2f);
  EXPECT_FALSE(projectile);
}

// It moves before it looks ahead, so a thin wall inside its first frame's flight is never seen.
TEST_P(Projectile, AWallInsideTheFirstFramesFlightIsPassedThrough) {
  // The far face is at z 0.225, which 30 m/s passes in 7.5 ms. The test therefore needs frame
  // times longer than that.
  range.Wall("Thin", engine::Vector3(0, 1, 0.2f), engine::Vector3(2, 2, 0.05f), "Metal");
  engine::Ref<HitImpact> projectile = Launch(range);
  range.Step(3);
  EXPECT_TRUE(projectile);
  EXPECT_TRUE(EffectsPlaced(range).empty());
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, Projectile, ::testing::ValuesIn(kFrameTimes));

}  // namespace
}  // namespace weapon_test
