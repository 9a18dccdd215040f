#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "tests/weapons/ArmedYard.h"
#include "tests/weapons/WeaponRange.h"

namespace weapon_test {
namespace {

using Varnhold::ThirdPersonController::VHWeapon;

std::vector<engine::Rigidbody*> SpentCases(const engine::World& world) {
  std::vector<engine::Rigidbody*> cases;
  for (engine::Rigidbody* body : world.FindAll<engine::Rigidbody>()) {
    if (body->sceneObject().name() == "Spent Case") {
      cases.push_back(body);
    }
  }
  return cases;
}

class HeldRifleCases : public ::testing::TestWithParam<float> {};

// The player's own cases fall at its feet: each must drop there (not fly off), lie still and sleep
// soon, since a fight leaves hundreds, and not shove the player standing among them.
TEST_P(HeldRifleCases, DropBesideThePlayerSleepWithinTwoSecondsAndLeaveThePlayerWhereItStands) {
  const float frameTime = GetParam();
  ArmedYard armed;
  ASSERT_TRUE(armed.yard.Settle());
  armed.CarryAllFour();
  VHWeapon& rifle = ArmedYard::WeaponOf(*armed.carried["A"]);
  const engine::Vector3 standing = armed.yard.player().position();
  constexpr int kShots = 8;
  for (int shot = 0; shot < kShots; ++shot) {
    rifle.AddAmmo(1);
    rifle.Fire(engine::Vector3(0), engine::LayerMask::All());  // into the sky: only the case
    armed.yard.StepSeconds(0.25f, frameTime);
  }
  const engine::Vector3 port = rifle._shellSpawnPoint->position();
  armed.yard.StepSeconds(2, frameTime);

  const std::vector<engine::Rigidbody*> cases = SpentCases(armed.yard.game.world());
  ASSERT_EQ(cases.size(), static_cast<std::size_t>(kShots));
  for (const engine::Rigidbody* body : cases) {
    const engine::Vector3 where = body->transform().position();
    EXPECT_LT(glm::distance(armed.yard.Flat(where), armed.yard.Flat(port)), 3.0f) << frameTime;
    EXPECT_NEAR(where.y, standing.y, 0.05f) << frameTime << ": on the floor";
    EXPECT_TRUE(body->IsSleeping()) << frameTime;
  }
  EXPECT_LT(glm::distance(armed.yard.player().position(), standing), 0.01f) << frameTime;
}

// Where the player stands after walking a second and a half to its right (where its cases fall),
// with the cases of `shots` shots fired just before on the floor.
engine::Vector3 WalkedThroughCases(int shots, float frameTime) {
  ArmedYard armed;
  EXPECT_TRUE(armed.yard.Settle());
  armed.CarryAllFour();
  VHWeapon& rifle = ArmedYard::WeaponOf(*armed.carried["A"]);
  for (int shot = 0; shot < shots; ++shot) {
    rifle.AddAmmo(1);
    rifle.Fire(engine::Vector3(0), engine::LayerMask::All());
    armed.yard.StepSeconds(0.1f, frameTime);
  }
  armed.yard.StepSeconds(1.0f - 0.1f * static_cast<float>(shots), frameTime);
  armed.yard.input().SetAxis("Horizontal", 1);
  armed.yard.input().SetAxis("Vertical", 0.27f);
  armed.yard.StepSeconds(1.5f, frameTime);
  return armed.yard.player().position();
}

TEST_P(HeldRifleCases, LieUnderfootWithoutChangingThePlayersWalk) {
  const float frameTime = GetParam();
  const engine::Vector3 bare = WalkedThroughCases(0, frameTime);
  const engine::Vector3 strewn = WalkedThroughCases(8, frameTime);
  EXPECT_LT(glm::distance(strewn, bare), 0.05f) << frameTime;
  EXPECT_NEAR(strewn.y, bare.y, 0.01f) << frameTime << ": the player does not ride on them";
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, HeldRifleCases, ::testing::ValuesIn(kFrameTimes));

}  // namespace
}  // namespace weapon_test
