#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/AI.h"
#include "engine/core/SceneObject.h"
#include "tests/enemies/EnemyYard.h"
#include "tests/enemies/HumanoidEnemies.h"

namespace enemy_test {
namespace {

constexpr const char* kChaseLine = "nilai moveCondition berubah menjadi Chase";
constexpr float kSightInterval = 0.3f;

// Where a point `distance` away from `origin` lies at `bearing` degrees off +z, toward +x.
engine::Vector3 AtBearing(const engine::Vector3& origin, float bearing, float distance) {
  const float radians = glm::radians(bearing);
  return origin + engine::Vector3(std::sin(radians), 0, std::cos(radians)) * distance;
}

// The game's patroller at the origin facing +z, on a floor with a navigation mesh.
class PatrollerAt : public ::testing::TestWithParam<float> {
 protected:
  PatrollerAt() : yard(GetParam()) {}

  AI& Patroller(const engine::Vector3& feet = engine::Vector3(0), float heading = 0) {
    yard.Floor();
    yard.BuildNavMesh(kWalkable);
    return *yard.Spawn(kPatroller, feet, heading).GetComponent<AI>();
  }
  // Patrol points made from positions, in order.
  std::vector<engine::Ref<engine::SceneObject>> Points(const std::vector<engine::Vector3>& positions) {
    std::vector<engine::Ref<engine::SceneObject>> points;
    for (const engine::Vector3& position : positions) {
      points.emplace_back(&yard.test.Create("Patrol Point", position));
    }
    return points;
  }
  [[nodiscard]] float frame() const { return GetParam(); }

  EnemyYard yard;
};

struct Proximity {
  float behind;  // metres behind the patroller
  bool chases;
};

TEST_P(PatrollerAt, FeelsThePlayerBehindItWithinItsRadiusAndSeventyCentimetresOnly) {
  // The agent's radius is 0.4: the sphere reaches 1.1 m; 3 m behind is in range but out of view.
  for (const Proximity& proximity : {Proximity{1.0f, true}, Proximity{3.0f, false}}) {
    SCOPED_TRACE(proximity.behind);
    EnemyYard fresh(frame());
    fresh.Floor();
    fresh.BuildNavMesh(kWalkable);
    fresh.VisiblePlayer(engine::Vector3(0, 0, -proximity.behind));
    AI& ai = *fresh.Spawn(kPatroller, engine::Vector3(0)).GetComponent<AI>();
    fresh.StepSeconds(2 * kSightInterval + frame());
    EXPECT_EQ(ai.moveCondition == MoveCondition::Chase, proximity.chases);
    EXPECT_EQ(fresh.log().Count(kChaseLine), proximity.chases ? 1 : 0);
    // Proximity alone is not sight.
    EXPECT_FALSE(ai.IsSeePlayer());
  }
}

TEST_P(PatrollerAt, AWallHidesThePlayerUntilItGoesAndThenTheChaseStartsWithinOneSightTest) {
  engine::SceneObject& wall = yard.Block("Wall", engine::Vector3(0, 3, 2), engine::Vector3(4, 3, 0.3f));
  yard.VisiblePlayer(engine::Vector3(0, 0, 4));
  AI& ai = Patroller();
  yard.StepSeconds(1);
  EXPECT_EQ(ai.moveCondition, MoveCondition::Patrol);
  EXPECT_FALSE(ai.IsSeePlayer());

  wall.SetActive(false);
  const float took = yard.StepUntil([&] { return ai.moveCondition == MoveCondition::Chase; }, 1);
  EXPECT_LE(took, kSightInterval + frame());
  EXPECT_TRUE(ai.IsSeePlayer());
  EXPECT_EQ(yard.log().Count(kChaseLine), 1);
}

struct View {
  float bearing;  // degrees off the patroller's forward direction
  bool seen;
};

TEST_P(PatrollerAt, SeesWithinHalfItsAngleToEitherSide) {
  for (const View& view : {View{60, true}, View{-60, true}, View{70, false}, View{-70, false}}) {
    SCOPED_TRACE(view.bearing);
    EnemyYard fresh(frame());
    fresh.Floor();
    fresh.BuildNavMesh(kWalkable);
    fresh.VisiblePlayer(AtBearing(engine::Vector3(0), view.bearing, 4));
    AI& ai = *fresh.Spawn(kPatroller, engine::Vector3(0)).GetComponent<AI>();
    ASSERT_FLOAT_EQ(ai.angle, 135);
    fresh.StepSeconds(kSightInterval + 2 * frame());
    EXPECT_EQ(ai.IsSeePlayer(), view.seen);
    EXPECT_EQ(ai.moveCondition == MoveCondition::Chase, view.seen);
  }
}

TEST_P(PatrollerAt, GivesUpAChaseAfterTenSecondsUnseenRestsFiveAndPatrolsToARandomPoint) {
  PlayerHealth& player = yard.VisiblePlayer(engine::Vector3(0, 0, 3));
  AI& ai = Patroller();
  ai.patrolPoint = Points({{-8, 0, 8}, {8, 0, 8}});
  ai.chaseSpeed = 0;  // it stands, so the player can leave its sight for good
  yard.StepUntil([&] { return ai.moveCondition == MoveCondition::Chase; }, 1);
  ASSERT_EQ(ai.moveCondition, MoveCondition::Chase);

  player.transform().SetPosition(engine::Vector3(0, 0, 14));
  const float chased = yard.StepUntil([&] { return ai.moveCondition == MoveCondition::Wait; }, 12);
  EXPECT_GT(chased, 10);
  EXPECT_LE(chased, 10 + kSightInterval + 2 * frame());
  const float rested = yard.StepUntil([&] { return ai.moveCondition == MoveCondition::Patrol; }, 7);
  EXPECT_GT(rested, 5);
  EXPECT_LE(rested, 5 + 2 * frame());
  EXPECT_GE(ai.PatrolIndex(), 0);
  EXPECT_LT(ai.PatrolIndex(), 2);
  EXPECT_EQ(yard.log().Count("nilai moveCondition berubah menjadi Wait"), 1);
  EXPECT_EQ(yard.log().Count("nilai moveCondition berubah menjadi Patrol"), 1);
}

TEST_P(PatrollerAt, RestsAfterTwelveToFifteenSecondsOfPatrolOrWhenItReachesItsPoint) {
  {
    yard.VisiblePlayer(engine::Vector3(15, 0, -15));
    AI& ai = Patroller(engine::Vector3(-15, 0, -15), 45);
    ai.patrolPoint = Points({{15, 0, 15}});
    const float patrolled = yard.StepUntil([&] { return ai.moveCondition == MoveCondition::Wait; }, 16);
    EXPECT_GE(patrolled, 12);
    EXPECT_LE(patrolled, 15 + 2 * frame());
  }
  // A point a few metres off is walked to and reached well before the patrol's time is up: the
  // patroller rests within a metre of it.
  {
    EnemyYard walk(frame());
    walk.Floor();
    walk.BuildNavMesh(kWalkable);
    walk.VisiblePlayer(engine::Vector3(15, 0, -15));
    AI& walker = *walk.Spawn(kPatroller, engine::Vector3(0)).GetComponent<AI>();
    engine::SceneObject& point = walk.test.Create("Point", engine::Vector3(4, 0, 5));
    walker.patrolPoint = {engine::Ref<engine::SceneObject>(&point)};
    const float walked = walk.StepUntil([&] { return walker.moveCondition == MoveCondition::Wait; }, 12);
    EXPECT_LT(walked, 8) << "reached, not rested for the patrol's length";
    EXPECT_LT(glm::distance(walker.transform().position(), point.transform().position()), 1);
  }
  // A point already within a metre of the patroller counts as reached at once.
  EnemyYard near(frame());
  near.Floor();
  near.BuildNavMesh(kWalkable);
  near.VisiblePlayer(engine::Vector3(15, 0, -15));
  AI& ai = *near.Spawn(kPatroller, engine::Vector3(0)).GetComponent<AI>();
  ai.patrolPoint = {
      engine::Ref<engine::SceneObject>(&near.test.Create("Point", engine::Vector3(0, 0, 0.8f)))};
  const float walked = near.StepUntil([&] { return ai.moveCondition == MoveCondition::Wait; }, 12);
  EXPECT_LE(walked, 2 * frame());
}

TEST_P(PatrollerAt, AttacksAVisiblePlayerNearbyAtMostOnceEveryThreeSecondsAndOnlyLogsTheDamage) {
  PlayerHealth& player = yard.VisiblePlayer(engine::Vector3(0, 0, 2));
  AI& ai = Patroller();
  std::vector<float> attacks;
  float elapsed = 0;
  int logged = 0;
  while (elapsed < 12) {
    yard.Step();
    elapsed += frame();
    if (const int now = yard.log().Count("Attacked Player: 10"); now > logged) {
      logged = now;
      attacks.push_back(elapsed);
    }
  }
  ASSERT_GE(attacks.size(), 3u);
  // The first attack waits for three seconds of chasing; the sight test starts the chase.
  EXPECT_GT(attacks.front(), ai.maxDelayAttack);
  for (std::size_t i = 1; i < attacks.size(); ++i) {
    EXPECT_GE(attacks[i] - attacks[i - 1], ai.maxDelayAttack);
    EXPECT_LE(attacks[i] - attacks[i - 1], ai.maxDelayAttack + 3 * frame());
  }
  EXPECT_FLOAT_EQ(player.currentHealth, 100);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, PatrollerAt, ::testing::ValuesIn(gameplay_test::kFrameTimes));

}  // namespace
}  // namespace enemy_test
