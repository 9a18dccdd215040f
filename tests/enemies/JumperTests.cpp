/*
 * Runs the jumper enemy against a target that the tests move about, on a plain floor and across a
 * gap joined by a link. Each test lays its ground first and then calls Place, which spawns the
 * jumper and builds the mesh from what is there. The target's distance decides what happens: far
 * off the jumper stands, nearer it follows, and close by it halts and turns, or jumps if it is
 * waiting at a link.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/AIEnemy.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Rigidbody.h"
#include "tests/enemies/EnemyYard.h"

namespace enemy_test {
namespace {

using engine::Vector3;

// The jumper template with a plain object as its target, as content assigns it.
class JumperTest : public ::testing::TestWithParam<float> {
 protected:
  JumperTest() : yard(GetParam()) {}

  void Place(const Vector3& at, const Vector3& targetAt) {
    target = &yard.test.Create("Target", targetAt);
    object = &yard.Spawn("enemies/Jumper.json", at);
    jumper = object->GetComponent<AIEnemy>();
    agent = object->GetComponent<engine::NavAgent>();
    body = object->GetComponent<engine::Rigidbody>();
    jumper->target = engine::Ref<engine::SceneObject>(target);
    // Ground and links have to exist by now, since the mesh is built from them. A fatal assertion
    // needs a function returning void, so this cannot sit in the constructor.
    ASSERT_TRUE(yard.BuildNavMesh());
    yard.StepSeconds(0.1f);  // a few physics steps: the agent stands on the mesh
  }
  [[nodiscard]] Vector3 Position() const { return object->transform().position(); }
  [[nodiscard]] float Bearing() const {
    const Vector3 toTarget = target->transform().position() - Position();
    return engine::math::Angle(object->transform().forward(), toTarget);
  }

  EnemyYard yard;
  engine::SceneObject* target = nullptr;
  engine::SceneObject* object = nullptr;
  AIEnemy* jumper = nullptr;
  engine::NavAgent* agent = nullptr;
  engine::Rigidbody* body = nullptr;
};

TEST_P(JumperTest, StandsAtTwentyFiveFollowsAtFifteenAndHaltsFacingTheTargetAtEight) {
  yard.Floor();
  Place(Vector3(0), Vector3(25, 0, 0));
  const Vector3 standing = Position();
  yard.StepSeconds(1);
  EXPECT_LT(glm::distance(Position(), standing), 1e-3f) << "beyond its detection range it stands";

  target->transform().SetPosition(Vector3(15, 0, 0));
  yard.StepSeconds(1);
  EXPECT_GT(Position().x, 1.5f) << "within it, it follows";
  EXPECT_FALSE(agent->halted);

  // Off to one side, so that facing it takes a turn.
  target->transform().SetPosition(Position() + Vector3(4, 0, 7));
  // The target is now sqrt(16 + 49), about 8.06 m away, and some 60 degrees off the +x direction
  // the jumper was walking in.
  yard.Step();
  EXPECT_TRUE(agent->halted);
  const Vector3 haltedAt = Position();
  yard.StepSeconds(1.5f);
  // Braking from 4.5 m/s at 14 m/s² takes 0.72 m.
  EXPECT_LT(glm::distance(Position(), haltedAt), 0.8f) << "braking only";
  const Vector3 stopped = Position();
  yard.StepSeconds(0.5f);
  EXPECT_LT(glm::distance(Position(), stopped), 1e-3f);
  EXPECT_LT(Bearing(), 3);
}

TEST_P(JumperTest, TiltsUpTowardATargetOneUnitAboveItsHead) {
  yard.Floor();
  // The jumper is 1.2 m tall.
  Place(Vector3(0), Vector3(0, 2.2f, 3));
  yard.StepSeconds(1.5f);
  // From the floor, 2.2 up over 3 along gives a forward y of about 0.59; a jumper that turned only
  // about the vertical would stay at 0.
  EXPECT_GT(object->transform().forward().y, 0.5f);
  EXPECT_LT(Bearing(), 2) << "it looks along the full direction, up included";
}

// Two platforms with a 4 m gap between them, joined by a link; the jumper comes to the link
// following a target far across, and jumps once the target stands within its stopping distance.
class JumperOnALink : public JumperTest {
 protected:
  void CrossTowardATargetOn(const std::string& groundTag) {
    yard.Block("Near", Vector3(0, 0, -6), Vector3(8, 1, 8), groundTag);
    yard.Block("Far", Vector3(0, 0, 12), Vector3(8, 1, 20), groundTag);
    // The platforms end at z = -2 and z = 2, so each end of the link lies 0.2 m inside an edge, on
    // the mesh.
    yard.Link(Vector3(0, 0, -2.2f), Vector3(0, 0, 2.2f), true);
    Place(Vector3(0, 0, -6), Vector3(0, 0, 13));
    // StepUntil returns the time it took, so a result below the limit means the link was reached.
    ASSERT_TRUE(yard.StepUntil([&] { return agent->isCrossingLink(); }, 5) < 5);
    yard.StepSeconds(0.5f);
    ASSERT_FALSE(jumper->IsJumping()) << "the target is still beyond the stopping distance";
    // From the link's start at z = -2.2 the target was 15.2 m away and is now 9.2 m away, near
    // enough for the jump.
    target->transform().SetPosition(Vector3(0, 0, 7));
  }
};

TEST_P(JumperOnALink, CrossesItInAStraightLineAtTenUnitsASecondAndWalksOnFromItsEnd) {
  CrossTowardATargetOn("Untagged");
  const engine::NavLinkCrossing link = agent->currentLinkCrossing();
  const Vector3 start = Position();
  // The object's position rides baseOffset above the mesh, so the link's end is raised by as much.
  // Both are read before the jump, while the agent still has a current link.
  const Vector3 end = link.endPos + engine::math::kUp * agent->baseOffset;
  yard.Step();
  ASSERT_TRUE(jumper->IsJumping());

  // The step that began the jump already counts as one frame of flight.
  float flight = yard.frameTime();
  float widestMiss = 0;
  while (jumper->IsJumping() && flight < 3) {
    EXPECT_NEAR(glm::length(body->velocity()), 10, 1e-3f);
    EXPECT_GT(glm::dot(body->velocity(), end - start), 0);
    const Vector3 along = glm::normalize(end - start);
    const Vector3 offset = Position() - start;
    // Taking away the part of the offset that runs along the line leaves the distance from it: an
    // offset of (0, 0.1, 2) on a line along z misses by 0.1.
    widestMiss = std::max(widestMiss, glm::length(offset - along * glm::dot(offset, along)));
    yard.Step();
    flight += yard.frameTime();
  }
  EXPECT_FALSE(jumper->IsJumping());
  EXPECT_LT(widestMiss, 0.05f) << "a straight line, no arc";
  // About 4.4 m at 10 m/s takes 0.44 s, give or take the frames in which the jump starts and ends.
  EXPECT_NEAR(flight, glm::distance(start, end) / 10, 2 * yard.frameTime() + 0.02f);
  EXPECT_FALSE(agent->isCrossingLink()) << "handed back to the agent";
  EXPECT_EQ(glm::length(body->velocity()), 0);
  EXPECT_LT(glm::distance(Position(), end), 0.15f);

  // From the landing near z = 2.2 this is almost 19 m, outside the stopping distance but still
  // near enough to be followed.
  target->transform().SetPosition(Vector3(0, 0, 21));
  const float landedAt = Position().z;
  yard.StepSeconds(1);
  EXPECT_GT(Position().z, landedAt + 1) << "it walks on along the mesh";
  EXPECT_FALSE(agent->isCrossingLink());
}

TEST_P(JumperOnALink, GroundWithAnyTagNeverCountsSoItNeverJumps) {
  CrossTowardATargetOn("Respawn");
  // The target is as close as in the crossing test, so the tag of the ground is what keeps the
  // jumper waiting here.
  const Vector3 waiting = Position();
  yard.StepSeconds(2);
  EXPECT_FALSE(jumper->IsGrounded());
  EXPECT_FALSE(jumper->IsJumping());
  EXPECT_TRUE(agent->isCrossingLink());
  EXPECT_LT(glm::distance(Position(), waiting), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, JumperTest, ::testing::ValuesIn(gameplay_test::kFrameTimes));
// A derived fixture is a suite of its own and needs its own frame times; the tests of JumperTest
// are not run again for it.
INSTANTIATE_TEST_SUITE_P(FrameTimes, JumperOnALink, ::testing::ValuesIn(gameplay_test::kFrameTimes));

}  // namespace
}  // namespace enemy_test
