/*
 * Shoots at walls and targets to check where a bullet goes, what it leaves on the surface, whom it
 * damages and how the crosshair reacts. The tests place boxes whose front face lies at the aim
 * point, fire, and read the weapon's last hit, the effects found by name and the damages noted in
 * a DamageJournal. Effects are followed over time as well: they hang on the object that was hit
 * and end with it or by themselves. The crosshair tests show that weapons which are not shooting
 * influence it too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "tests/weapons/WeaponRange.h"

namespace weapon_test {
namespace {

using Varnhold::ThirdPersonController::VHWeapon;
using Varnhold::ThirdPersonController::VHWeaponData;

// The rifle at (0, 1, 0) fires along +z from its muzzle at (0, 1.05, 0.6).
constexpr float kMuzzleHeight = 1.05f;

// The stone wall at z = 5 stands in the way but on another layer than the mask, so the ray must
// pass it without leaving dust. The enemy's front face is at 10 - 0.5 = 9.5, the aim point.
TEST(BulletRay, SeesOnlyTheDamageLayerSoAnEnemyBehindAnotherLayersWallIsHit) {
  WeaponRange range;
  range.Wall("Wall", engine::Vector3(0, 1, 5), engine::Vector3(4, 4, 0.5f), "Stone", "Ground");
  engine::SceneObject& enemy =
      range.Wall("Enemy", engine::Vector3(0, 1, 10), engine::Vector3(1, 2, 1), std::nullopt, "Enemy");
  auto& journal = enemy.AddComponent<DamageJournal>();
  VHWeapon& rifle = range.Rifle();
  range.Step();
  rifle.Fire(engine::Vector3(0, kMuzzleHeight, 9.5f), range.Mask({"Enemy"}));
  EXPECT_EQ(journal.damages, (std::vector<float>{rifle.Data->Damage}));
  EXPECT_TRUE(range.Named("StoneDust").empty());
}

// Where the line from the muzzle (1.05 high at z = 0.6) to the aim (0.5 at z = 9.5) meets the
// crate's front at z = 2.9 it is about 0.91 high, and the crate spans 0.75 to 1.05. The crate
// therefore takes the bullet and the target behind it takes no damage.
TEST(BulletRay, WithoutSpreadFollowsTheMuzzleToAimLineIntoWhatStandsBetween) {
  WeaponRange range;
  // Below the camera's line of sight but across the muzzle's line to the aim point.
  range.Wall("Crate", engine::Vector3(0, 0.9f, 3), engine::Vector3(1, 0.3f, 0.2f), "Wood");
  engine::SceneObject& target =
      range.Wall("Target", engine::Vector3(0, 0.5f, 10), engine::Vector3(1, 1, 1), "Metal");
  auto& journal = target.AddComponent<DamageJournal>();
  VHWeapon& rifle = range.Rifle();
  range.Step();
  const engine::Vector3 aim(0, 0.5f, 9.5f);
  rifle.Fire(aim, range.Mask({"Default"}));
  // The direction keeps its full length from muzzle to aim and is not normalised, and the spread
  // test further down builds on that length.
  EXPECT_EQ(rifle._directionToTarget, aim - rifle._muzzelFlash->transform().position());
  EXPECT_EQ(rifle._hit.collider->sceneObject().name(), "Crate");
  // On the line, to float precision.
  const engine::Vector3 along = rifle._hit.point - rifle._muzzelFlash->transform().position();
  // The cross product of two unit vectors has the sine of their angle as its length, so near zero
  // means the hit lies on the line.
  EXPECT_LT(glm::length(glm::cross(glm::normalize(along), glm::normalize(rifle._directionToTarget))), 1e-5f);
  EXPECT_TRUE(journal.damages.empty());
  EXPECT_EQ(range.Named("WoodChips").size(), 1u);
}

// The mean angle between the aimed line and the bullet's, over many shots at a wall `distance` ahead.
double MeanScatter(float distance) {
  WeaponRange range;
  // The wall is one unit thick, so the extra 0.5 puts its front face exactly at the aim point: for
  // a distance of 2 the centre is at 3.1 and the face at 2.6. It is 200 wide so that scattered
  // bullets still land on it.
  range.Wall("Backstop", engine::Vector3(0, kMuzzleHeight, 0.6f + distance + 0.5f),
             engine::Vector3(200, 200, 1), std::nullopt);
  VHWeapon& rifle = range.Rifle(engine::Vector3(0, 1, 0), [](VHWeaponData& data) {
    // With no interval and a thousand rounds, each of the 300 calls really fires, and _hit belongs
    // to the shot just made.
    data.WeaponSpread = 0.5f;
    data.FireRate = 0;
    data.MagSize = 1000;
  });
  range.Step();
  const engine::Vector3 aim(0, kMuzzleHeight, 0.6f + distance);
  double total = 0;
  constexpr int kShots = 300;
  for (int shot = 0; shot < kShots; ++shot) {
    rifle.Fire(aim, range.Mask({"Default"}));
    const engine::Vector3 muzzle = rifle._muzzelFlash->transform().position();
    const float cosine = glm::dot(glm::normalize(rifle._hit.point - muzzle), glm::normalize(aim - muzzle));
    // Rounding can push the cosine of two nearly parallel directions slightly above 1, where acos
    // returns NaN and would spoil the whole sum.
    total += std::acos(std::min(1.0f, cosine));
    range.Step();
  }
  return total / kShots;
}

// Spread behaves like a sideways offset of fixed size at the aim point, so its angle shrinks with
// distance: 0.5 is about 0.24 radians at 2 units and 0.01 at 50. The expected ratio is roughly 50
// / 2 = 25, and the bounds leave room for chance in 300 shots.
TEST(Spread, TheSameSpreadScattersAboutTwentyFiveTimesWiderAtTwoUnitsThanAtFifty) {
  const double near = MeanScatter(2);
  const double far = MeanScatter(50);
  const double ratio = near / far;
  EXPECT_GT(ratio, 20);
  EXPECT_LT(ratio, 30);
}

// Names match exactly and with their case, so "metal" gives no effect, like an unknown name or no
// material at all. Damage does not depend on the material: the target takes it in all these cases.
TEST(Impact, TheMaterialNameChoosesTheEffectPlacedOnTheSurfaceAndDamageGoesToTheTarget) {
  struct Case {
    std::optional<std::string> material;
    const char* effect;  // none: no effect
  };
  const Case cases[] = {
      {"Metal", "MetalSpark"}, {"Stone", "StoneDust"}, {"Dirt", "DirtPuff"}, {"Wood", "WoodChips"},
      {"Character", "Blood"},  {"metal", nullptr},     {"Glass", nullptr},   {std::nullopt, nullptr},
  };
  const std::vector<std::string> allEffects{"MetalSpark", "StoneDust", "DirtPuff", "WoodChips", "Blood"};
  for (const Case& tried : cases) {
    SCOPED_TRACE(tried.material.value_or("(no material)"));
    WeaponRange range;
    engine::SceneObject& target =
        range.Wall("Target", engine::Vector3(0, 1, 8), engine::Vector3(2, 2, 1), tried.material);
    auto& journal = target.AddComponent<DamageJournal>();
    VHWeapon& rifle = range.Rifle();
    range.Step();
    rifle.Fire(engine::Vector3(0, kMuzzleHeight, 7.5f), range.Mask({"Default"}));
    EXPECT_EQ(journal.damages, (std::vector<float>{rifle.Data->Damage}));
    // Looks for each known effect, not just the expected one, so a wrong or additional effect
    // fails too.
    for (const std::string& effect : allEffects) {
      const std::vector<engine::SceneObject*> placed = range.Named(effect);
      // The null check has to come first, since comparing a std::string with a null pointer is
      // undefined.
      if (tried.effect == nullptr || effect != tried.effect) {
        EXPECT_TRUE(placed.empty()) << effect;
        continue;
      }
      ASSERT_EQ(placed.size(), 1u);
      // Being a child of the target is what lets the effect move with it and disappear with it, as
      // a later test shows.
      EXPECT_EQ(placed[0]->transform().parent(), &target.transform());
      EXPECT_LT(glm::distance(placed[0]->transform().position(), engine::Vector3(0, kMuzzleHeight, 7.5f)),
                1e-3f);
      // The effect faces out of the surface, back toward the shooter, and not along the bullet's
      // path.
      EXPECT_LT(glm::distance(placed[0]->transform().forward(), engine::Vector3(0, 0, -1)), 1e-4f);
    }
  }
}

TEST(Impact, ACharacterSurfaceWithoutADamageableTakesAnEffectAndNoDamage) {
  WeaponRange range;
  range.Wall("Mannequin", engine::Vector3(0, 1, 8), engine::Vector3(1, 2, 1), "Character");
  VHWeapon& rifle = range.Rifle();
  range.Step();
  rifle.Fire(engine::Vector3(0, kMuzzleHeight, 7.5f), range.Mask({"Default"}));
  EXPECT_EQ(range.Named("Blood").size(), 1u);
  // Nothing that can take damage was hit, so no log line may mention a damageable.
  for (const engine::LogLine& line : range.test.log().Lines()) {
    EXPECT_EQ(line.text.find("damageable"), std::string::npos) << line.text;
  }
}

TEST(Impact, ADamageableHitIsWrittenToTheLogAndAHitOnABodysChildDamagesTheBody) {
  WeaponRange range;
  engine::SceneObject& enemy = range.test.Create("Brawler", engine::Vector3(0, 0, 8));
  // Kinematic, so gravity does not move the body during the step before the shot.
  enemy.AddComponent<engine::Rigidbody>().SetKinematic(true);
  auto& journal = enemy.AddComponent<DamageJournal>();
  // Only the child has a collider, while the journal sits on the parent with the rigid body. The
  // hit on the chest, whose front face is at 8 - 0.25 = 7.75, must therefore reach the parent, and
  // the log names Brawler.
  engine::SceneObject& chest = range.test.Create("Chest");
  chest.transform().SetParent(&enemy.transform(), false);
  chest.transform().SetLocalPosition(engine::Vector3(0, 1, 0));
  chest.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(1, 1, 0.5f));
  VHWeapon& rifle = range.Rifle();
  range.Step();
  rifle.Fire(engine::Vector3(0, kMuzzleHeight, 7.75f), range.Mask({"Default"}));
  EXPECT_EQ(journal.damages, (std::vector<float>{rifle.Data->Damage}));
  bool logged = false;
  for (const engine::LogLine& line : range.test.log().Lines()) {
    logged = logged || line.text == "VHWeapon: bullet hit damageable Brawler";
  }
  EXPECT_TRUE(logged);
}

TEST(Impact, AnEffectOnAMovingTargetMovesWithItAndGoesWithIt) {
  for (const float frameTime : kFrameTimes) {
    SCOPED_TRACE(frameTime);
    WeaponRange range(frameTime);
    engine::SceneObject& target =
        range.Wall("Target", engine::Vector3(0, 1, 8), engine::Vector3(2, 2, 1), "Metal");
    target.AddComponent<engine::Rigidbody>().SetKinematic(true);
    VHWeapon& rifle = range.Rifle();
    range.Step();
    rifle.Fire(engine::Vector3(0, kMuzzleHeight, 7.5f), range.Mask({"Default"}));
    range.Step();
    ASSERT_EQ(range.Named("MetalSpark").size(), 1u);
    // Held as a Ref because the object is destroyed below; the last check relies on the Ref
    // turning false then.
    engine::Ref<engine::SceneObject> spark(range.Named("MetalSpark").front());
    const engine::Vector3 before = spark->transform().position();
    target.transform().SetPosition(engine::Vector3(3, 1, 8));
    range.Step();
    // The target moved by 3 along x, and the effect must have made the same move within one frame.
    EXPECT_LT(glm::distance(spark->transform().position(), before + engine::Vector3(3, 0, 0)), 1e-4f);
    range.world().Destroy(target);
    range.Step();
    EXPECT_FALSE(spark);
  }
}

TEST(Impact, AnEffectGoesByItselfBetweenThreeAndFiveSeconds) {
  WeaponRange range;
  range.Wall("Target", engine::Vector3(0, 1, 8), engine::Vector3(20, 20, 1), "Dirt");
  VHWeapon& rifle = range.Rifle(engine::Vector3(0, 1, 0), [](VHWeaponData& data) { data.FireRate = 0; });
  range.Step();
  // Each shot takes one step and aims 0.2 further right, from x = -2 to 1.8, so the effects differ
  // in age as well as place.
  for (int shot = 0; shot < 20; ++shot) {
    rifle.Fire(engine::Vector3(static_cast<float>(shot) * 0.2f - 2, kMuzzleHeight, 7.5f),
               range.Mask({"Default"}));
    range.Step();
  }
  // The first went a third of a second before the last.
  range.StepSeconds(2.6f);
  // The oldest effect is now about 2.9 seconds old, so none may be gone yet. After the next 2.5
  // seconds even the youngest is past 5, so none may be left.
  EXPECT_EQ(range.Named("DirtPuff").size(), 20u);
  range.StepSeconds(2.5f);
  EXPECT_TRUE(range.Named("DirtPuff").empty());
}

// The crosshair's size after `seconds` of holding an Auto trigger with `idleWeapons` more weapons lying
// around.
float CrossHairAfterShooting(float frameTime, int idleWeapons, float seconds) {
  WeaponRange range(frameTime);
  VHWeapon& rifle = range.Rifle(engine::Vector3(0, 1, 0), [](VHWeaponData& data) { data.MagSize = 1000; });
  // The idle rifles lie to the side, from x = 2 outward, away from the line of fire.
  for (int idle = 0; idle < idleWeapons; ++idle) {
    (void)range.Rifle(engine::Vector3(static_cast<float>(idle) + 2, 0.2f, 0));
  }
  TriggerFinger& finger = range.Finger(rifle, engine::Vector3(0, kMuzzleHeight, 20));
  range.Step();
  EXPECT_EQ(range.CrossHair().CrossHairSpread, WeaponRange::kMinSpread);
  finger.held = true;
  range.StepSeconds(seconds);
  // The size on screen must follow the spread value, with the same number on both axes.
  EXPECT_EQ(range.CrossHair().CrossHair->sizeAdjust(), engine::Vector2(range.CrossHair().CrossHairSpread));
  return range.CrossHair().CrossHairSpread;
}

// Idle weapons also ease the shared crosshair, toward its smallest size, so each one works against
// the weapon that is shooting. Three weapons here means one shooting and two idle.
TEST(CrossHair, OpensWhileShootingAndMoreSlowlyWithMoreWeaponsInTheLevel) {
  for (const float frameTime : kFrameTimes) {
    SCOPED_TRACE(frameTime);
    const float alone = CrossHairAfterShooting(frameTime, 0, 1);
    const float withThree = CrossHairAfterShooting(frameTime, 2, 1);
    EXPECT_GT(alone, WeaponRange::kMinSpread + 20);
    EXPECT_LT(withThree, alone - 15);
    EXPECT_GT(withThree, WeaponRange::kMinSpread);
  }
}

TEST(CrossHair, ClosesTowardItsSmallestSizeWhenNoWeaponShoots) {
  for (const float frameTime : kFrameTimes) {
    SCOPED_TRACE(frameTime);
    WeaponRange range(frameTime);
    (void)range.Rifle();
    range.Step();
    // Opened by hand, so the closing is measured from a known size without a shot.
    range.CrossHair().CrossHairSpread = WeaponRange::kMaxSpread;
    range.StepSeconds(1);
    // One weapon eases by the frame duration each frame: (1 - dt)^frames of the gap is left.
    const float left = std::pow(1 - frameTime, std::round(1 / frameTime));
    EXPECT_NEAR(range.CrossHair().CrossHairSpread,
                WeaponRange::kMinSpread + (WeaponRange::kMaxSpread - WeaponRange::kMinSpread) * left, 0.5f);
  }
}

}  // namespace
}  // namespace weapon_test
