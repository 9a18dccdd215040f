/*
 * Checks the CommonFunctions helpers that work on a scene object: passing damage up the hierarchy,
 * bearings of hits, layer masks, the first active child and turning towards a target.
 * DamageJournal records hits instead of losing health, so a test can tell which object in a chain
 * took each one. HitAngle extends the plain fixture with a turned and scaled guard, and its
 * PointAt builds world points from known bearings for GetHitAngle to recover.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/CommonFunctions.h"
#include "enemies/IDamageable.h"
#include "engine/core/Layers.h"
#include "tests/gameplay/GameplayYard.h"

namespace enemy_test {
namespace {

using Varnhold::CommonFunctions;

// Writes down every damage it is handed.
class DamageJournal final : public engine::Component, public Varnhold::IDamageable {
 public:
  // Kept in order of arrival, so a test can compare the whole sequence and not just a total.
  std::vector<float> damages;
  void ApplyDamage(float damage, const engine::Vector3& /*damagePoint*/) override {
    damages.push_back(damage);
  }
};

class Routing : public ::testing::Test {
 protected:
  engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& child = yard.test.Create(name);
    child.transform().SetParent(&parent.transform());
    return child;
  }

  gameplay_test::GameplayYard yard;
};

TEST_F(Routing, AHitOnAForearmReachesTheNearestDamageableAboveIt) {
  engine::SceneObject& enemy = yard.test.Create("Enemy");
  auto& root = enemy.AddComponent<DamageJournal>();
  engine::SceneObject& arm = Child(enemy, "UpperArm");
  engine::SceneObject& forearm = Child(arm, "Forearm");
  CommonFunctions::ApplyDamage(forearm, 12, engine::Vector3(1, 2, 3));
  EXPECT_EQ(root.damages, (std::vector<float>{12}));

  // With a second damageable halfway up, hits on the forearm and on the arm itself both stop
  // there. The root keeps only the 12 from before.
  auto& shield = arm.AddComponent<DamageJournal>();
  CommonFunctions::ApplyDamage(forearm, 5, engine::Vector3(0));
  CommonFunctions::ApplyDamage(arm, 7, engine::Vector3(0));
  EXPECT_EQ(shield.damages, (std::vector<float>{5, 7}));
  EXPECT_EQ(root.damages.size(), 1u);
}

TEST_F(Routing, DamageToAnObjectWithNoDamageableAboveItIsIgnoredQuietly) {
  engine::SceneObject& crate = yard.test.Create("Crate");
  CommonFunctions::ApplyDamage(Child(crate, "Lid"), 50, engine::Vector3(0));
  // The empty log shows that the search up the parents ends without a warning too.
  EXPECT_TRUE(yard.log().Lines().empty());
}

// A guard at the origin facing +z, turned and scaled so that the bearing must undo both.
class HitAngle : public Routing {
 protected:
  // The yard belongs to the base class and so already exists when this initialiser creates the
  // guard in it.
  HitAngle() : guard(yard.test.Create("Guard", engine::Vector3(4, 0, -2))) {
    guard.transform().SetRotation(engine::math::Euler(0, 90, 0));
    guard.transform().SetLocalScale(engine::Vector3(2, 1, 0.5f));
  }
  // A world point `degrees` to the guard's right (negative: left), 3 m away in its own space.
  [[nodiscard]] engine::Vector3 PointAt(float degrees) const {
    const float radians = degrees / 57.29577951308232f;
    // Bearing 0 gives the local point (0, 0, 3) and 90 gives (3, 0, 0). The guard's scale then
    // puts them 1.5 m and 6 m away in the world, so a bearing taken from unscaled world offsets
    // would be wrong between the axes.
    return guard.transform().TransformPoint(engine::Vector3(std::sin(radians), 0, std::cos(radians)) * 3.0f);
  }

  engine::SceneObject& guard;
};

TEST_F(HitAngle, NormalizedBearingsFallIntoQuartersAtTheTruncatedDegree) {
  struct Case {
    float degrees;
    float normalized;
  };
  // The fraction is dropped before the quarter is chosen: 45.9 becomes 45 and is still ahead,
  // while 46.2 becomes 46 and is to the right. The quarter behind is reported as 180 from either
  // side, so -135.5 gives 180 and not -180.
  for (const Case& bearing :
       {Case{0, 0}, Case{45.9f, 0}, Case{46.2f, 90}, Case{-45.9f, 0}, Case{-46.2f, -90}, Case{134.9f, 90},
        Case{135.2f, 180}, Case{180, 180}, Case{-100, -90}, Case{-134.5f, -90}, Case{-135.5f, 180}}) {
    SCOPED_TRACE(bearing.degrees);
    EXPECT_EQ(CommonFunctions::GetHitAngle(guard, PointAt(bearing.degrees), true), bearing.normalized);
  }
}

TEST_F(HitAngle, RawBearingsAreWholeDegreesTruncatedTowardZero) {
  EXPECT_EQ(CommonFunctions::GetHitAngle(guard, PointAt(45.9f), false), 45);
  EXPECT_EQ(CommonFunctions::GetHitAngle(guard, PointAt(-100.7f), false), -100);
  // Straight behind, rounding in the sine can tip the sign either way, so both 180 and -180 are
  // accepted.
  EXPECT_EQ(std::abs(CommonFunctions::GetHitAngle(guard, PointAt(180), false)), 180);
}

TEST_F(Routing, LayerThirtyOneNeverCountsEvenWithItsBitSet) {
  engine::SceneObject& object = yard.test.Create("Thing");
  object.SetLayer(31);
  EXPECT_FALSE(CommonFunctions::IsInLayerMask(object, engine::LayerMask::All()));
  // Layers 30 and 0 are the ends of the range that does count; the mask of 29 shows that a
  // neighbouring bit is not enough.
  object.SetLayer(30);
  EXPECT_TRUE(CommonFunctions::IsInLayerMask(object, engine::LayerMask::Of(30)));
  EXPECT_FALSE(CommonFunctions::IsInLayerMask(object, engine::LayerMask::Of(29)));
  object.SetLayer(0);
  EXPECT_TRUE(CommonFunctions::IsInLayerMask(object, engine::LayerMask::Of(0)));
}

TEST_F(Routing, TheActiveChildIsTheFirstWhoseOwnFlagIsSet) {
  engine::SceneObject& slot = yard.test.Create("PrimarySlot1");
  engine::SceneObject& holstered = Child(slot, "Rifle");
  engine::SceneObject& drawn = Child(slot, "Pistol");
  Child(slot, "Knife");
  holstered.SetActive(false);
  // Pistol and Knife are both active here, and the earlier in child order wins.
  EXPECT_EQ(CommonFunctions::GetActiveChildTransform(slot), &drawn);
  drawn.SetActive(false);
  slot.transform().GetChild(2)->sceneObject().SetActive(false);
  EXPECT_EQ(CommonFunctions::GetActiveChildTransform(slot), nullptr);
  // A child's own flag counts, not its parent's: an inactive slot still has an active child.
  drawn.SetActive(true);
  slot.SetActive(false);
  EXPECT_EQ(CommonFunctions::GetActiveChildTransform(slot), &drawn);
}

TEST_F(Routing, LookingAtATargetTurnsOnlyTheHeading) {
  engine::SceneObject& enemy = yard.test.Create("Enemy", engine::Vector3(0, 1, 0));
  // The target lies along +x and 8 m higher. The enemy must face (1, 0, 0) without tilting up, and
  // keep its own height of 1.
  CommonFunctions::LookAtTargetWithoutChaningY(enemy, engine::Vector3(5, 9, 0));
  const engine::Vector3 forward = enemy.transform().forward();
  EXPECT_NEAR(forward.x, 1, 1e-5f);
  EXPECT_NEAR(forward.y, 0, 1e-5f);
  EXPECT_NEAR(enemy.transform().position().y, 1, 1e-6f);
}

}  // namespace
}  // namespace enemy_test
