/*
 * Compares a HeldTrigger on a five-round rifle with a reference rifle that cannot run dry in the
 * time tested. Both fire at one wall in one world, so they share every frame and any lost shot
 * shows up as a difference. Further tests check where the bullets go and that no aim point means
 * no fire.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "tests/weapons/WeaponRange.h"
#include "weapons/HeldTrigger.h"

namespace weapon_test {
namespace {

using Varnhold::ThirdPersonController::VHWeapon;
using Varnhold::ThirdPersonController::VHWeaponData;

// Small enough to be emptied more than twice within kSeconds, so the comparison covers the moments
// when the rounds run out.
constexpr int kSmallMagazine = 5;
constexpr float kSeconds = 3;

// A rifle with a small magazine held by a HeldTrigger toward a wooden wall 20 m ahead, beside a
// rifle with a magazine that never runs dry held by the weapon manager's stand-in toward the same
// wall: the two must fire alike.
class HeldTriggerAt : public ::testing::TestWithParam<float> {
 protected:
  // The wall is 1 m deep around z 21, so its near face is at z 20.5, where both aim points lie.
  // The rifles stand at x -1 and x 1 and each fires straight ahead.
  HeldTriggerAt() : range(GetParam()) {
    range.Wall("Backstop", engine::Vector3(0, 1, 21), engine::Vector3(20, 4, 1), "Wood");
    aim = &range.test.Create("Aim Point", engine::Vector3(-1, 1.05f, 20.5f));
    held = &range.Rifle(engine::Vector3(-1, 1, 0), [](VHWeaponData& data) { data.MagSize = kSmallMagazine; });
    trigger = &held->sceneObject().AddComponent<HeldTrigger>();
    trigger->aimPoint = &aim->transform();
    trigger->damageLayer = range.Mask({"Default"});
    reference = &range.Rifle(engine::Vector3(1, 1, 0), [](VHWeaponData& data) { data.MagSize = 1000; });
    range.Finger(*reference, engine::Vector3(1, 1.05f, 20.5f)).held = true;
  }

  WeaponRange range;
  engine::SceneObject* aim = nullptr;
  VHWeapon* held = nullptr;
  HeldTrigger* trigger = nullptr;
  VHWeapon* reference = nullptr;
};

TEST_P(HeldTriggerAt, FiresInTheSameFramesAsATriggerHeldOnAFullMagazine) {
  std::vector<int> heldShots;
  std::vector<int> referenceShots;
  const int frames = static_cast<int>(kSeconds / range.frameTime());
  for (int frame = 0; frame < frames; ++frame) {
    // A shot is recognised by the change in the weapon's next fire time. The ammo count would not
    // do, since a refill can hide a shot.
    const double heldNext = held->_nextFire;
    const double referenceNext = reference->_nextFire;
    range.Step();
    if (held->_nextFire != heldNext) {
      heldShots.push_back(frame);
    }
    if (reference->_nextFire != referenceNext) {
      referenceShots.push_back(frame);
    }
  }
  // More than ten shots means over two small magazines. It also keeps two empty lists from passing
  // as equal.
  EXPECT_GT(referenceShots.size(), 2u * kSmallMagazine);
  EXPECT_EQ(heldShots, referenceShots);
}

TEST_P(HeldTriggerAt, ItsBulletsGoToTheAimPoint) {
  range.Step(2);
  ASSERT_NE(held->_hit.collider, nullptr);
  EXPECT_EQ(held->_hit.collider->sceneObject().name(), "Backstop");
  // Half a metre leaves room for scatter, yet still tells this aim point from the reference
  // rifle's, 2 m to the side.
  EXPECT_NEAR(held->_hit.point.x, -1, 0.5f);
}

TEST_P(HeldTriggerAt, HoldsFireWithoutAnAimPoint) {
  trigger->aimPoint = nullptr;
  range.StepSeconds(1);
  EXPECT_EQ(held->CurrentAmmo(), kSmallMagazine);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, HeldTriggerAt, ::testing::ValuesIn(kFrameTimes));

}  // namespace
}  // namespace weapon_test
