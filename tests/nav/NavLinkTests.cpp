/*
 * Sends an agent between two platforms joined by a link and checks how it crosses: waiting for
 * CompleteLinkCrossing, by itself, halted, or not at all against a one-way link. Further tests
 * cover the warning for an unusable link and the end points of a NavLink. The links in the build
 * input shape the mesh, while the NavLink components are passed beside them so that crossings and
 * warnings can name the component or its object.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavLink.h"
#include "tests/nav/NavTestGeometry.h"
#include "tests/nav/NavWorld.h"

namespace engine::testing {
namespace {

float FlatDistance(const Vector3& a, const Vector3& b) {
  return glm::length(Vector3(a.x - b.x, 0, a.z - b.z));
}

class NavLinkTest : public ::testing::Test, public NavWorld {
 protected:
  // The two platforms joined by a declared link; an agent on the near one sent to the far one.
  NavAgent& SendAcrossTheGap(bool autoTraverse, bool biDirectional = true) {
    NavLink& link = Create("link").AddComponent<NavLink>();
    link_ = &link;
    const NavMeshBuildInput input = PlatformsWithLink(biDirectional);
    EXPECT_TRUE(navigation().BuildNavMesh(input, {Ref<NavLink>(link)}));
    NavAgent& agent = CreateAgent("jumper", Vector3(0, 0, -8));
    agent.autoCrossLinks = autoTraverse;
    Step();
    EXPECT_TRUE(agent.SetDestination(kFarSide));
    return agent;
  }

  static constexpr Vector3 kFarSide{1, 0, 8};
  NavLink* link_ = nullptr;
};

TEST_F(NavLinkTest, AnAgentWaitsOnALinkUntilTheLinkIsCompleted) {
  NavAgent& agent = SendAcrossTheGap(false);
  ASSERT_TRUE(StepUntil([&] { return agent.isCrossingLink(); }, 5));
  const NavLinkCrossing data = agent.currentLinkCrossing();
  EXPECT_TRUE(data.valid);
  // The declared ends, moved onto the mesh (which stops short of the platforms' edges).
  for (const auto& [end, declared] :
       {std::pair{data.startPos, Vector3(0, 0, -2.2f)}, {data.endPos, Vector3(0, 0, 2.2f)}}) {
    EXPECT_LT(FlatDistance(end, declared), 1.0f);
    NavPoint hit;
    EXPECT_TRUE(navigation().NearestPoint(end, hit, 0.05f));
  }
  EXPECT_EQ(data.navLink.Get(), link_);
  EXPECT_LT(data.startPos.z, agent.transform().position().z + 1) << "the agent got on at the near end";

  // It waits there without moving its object, which whoever carries it across may move.
  const Vector3 waiting = agent.transform().position();
  Step(100);
  EXPECT_TRUE(agent.isCrossingLink());
  EXPECT_EQ(agent.transform().position(), waiting);
  EXPECT_EQ(glm::length(agent.velocity()), 0);
  agent.transform().SetPosition(Vector3(0, 0, 0));  // in mid-air over the gap
  // Ten steps in which the agent must neither pull its object back to the link's start nor drop it
  // onto a platform.
  Step(10);
  EXPECT_EQ(agent.transform().position(), Vector3(0, 0, 0));

  // Ends the crossing wherever the object is, and the rest of the path is walked without a new
  // SetDestination.
  agent.CompleteLinkCrossing();
  EXPECT_FALSE(agent.isCrossingLink());
  EXPECT_FALSE(agent.currentLinkCrossing().valid);
  EXPECT_LT(FlatDistance(agent.transform().position(), data.endPos), 1e-3f) << "put at the far end at once";
  EXPECT_TRUE(StepUntil([&] { return FlatDistance(agent.transform().position(), kFarSide) < 0.05f; }, 10));
}

TEST_F(NavLinkTest, WithAutoTraverseAnAgentCrossesTheLinkByItself) {
  NavAgent& agent = SendAcrossTheGap(true);
  bool wasOnLink = false;
  // Lies behind the agent's start at z = -8, so the first position on the link replaces it.
  float farthestIntoTheGap = -10;
  const bool arrived = StepUntil(
      [&] {
        wasOnLink = wasOnLink || agent.isCrossingLink();
        // Positions count only during the crossing; the walk on the far platform would otherwise
        // reach 1.5 as well.
        if (agent.isCrossingLink()) {
          EXPECT_TRUE(agent.currentLinkCrossing().valid);
          farthestIntoTheGap = std::max(farthestIntoTheGap, agent.transform().position().z);
        }
        return FlatDistance(agent.transform().position(), kFarSide) < 0.05f;
      },
      15);
  EXPECT_TRUE(arrived);
  EXPECT_TRUE(wasOnLink);
  EXPECT_GT(farthestIntoTheGap, 1.5f) << "it went over the gap on the link";
  EXPECT_FALSE(agent.isCrossingLink());
}

TEST_F(NavLinkTest, AHaltedAgentDoesNotCrossAndResumesWhenLetGo) {
  NavAgent& agent = SendAcrossTheGap(true);
  ASSERT_TRUE(StepUntil([&] { return agent.isCrossingLink(); }, 5));
  agent.halted = true;
  const Vector3 halted = agent.transform().position();
  // The halt applies to the crossing as well: the agent stays on the link, and clearing the flag
  // is enough to go on.
  Step(50);
  EXPECT_TRUE(agent.isCrossingLink());
  EXPECT_EQ(agent.transform().position(), halted);
  agent.halted = false;
  EXPECT_TRUE(StepUntil([&] { return FlatDistance(agent.transform().position(), kFarSide) < 0.05f; }, 10));
}

TEST_F(NavLinkTest, AOneWayLinkIsNotTakenBackwards) {
  NavAgent& agent = SendAcrossTheGap(true, false);
  ASSERT_TRUE(StepUntil([&] { return FlatDistance(agent.transform().position(), kFarSide) < 0.05f; }, 15));
  // Accepted although no path leads there: the destination lies on the mesh, and the planned path
  // ends short of it as Partial.
  ASSERT_TRUE(agent.SetDestination(Vector3(0, 0, -8)));
  Step(2);
  EXPECT_EQ(agent.pathStatus(), PathStatus::Partial);
  Step(500);
  EXPECT_GT(agent.transform().position().z, 2) << "still on the far platform";
}

TEST_F(NavLinkTest, ALinkThatMissesTheFloorIsReportedWithItsObject) {
  NavLink& link = Create("bad link").AddComponent<NavLink>();
  NavMeshBuildInput input = PlatformsWithLink(true);
  // Starts on the near platform but ends 3 m up, where there is no floor.
  input.links.push_back({Vector3(2, 0, -5), Vector3(2, 3, 5), true});
  // Components match links by index: the empty first Ref belongs to the good link, the second to
  // the bad one.
  ASSERT_TRUE(navigation().BuildNavMesh(input, {Ref<NavLink>(), Ref<NavLink>(link)}));
  const auto lines = log().Lines();
  const auto warning = std::find_if(lines.begin(), lines.end(), [](const LogLine& line) {
    return line.text.find("Navigation: the link from (2, 0, -5) to (2, 3, 5) is not used") == 0;
  });
  ASSERT_NE(warning, lines.end());
  EXPECT_EQ(warning->level, LogLevel::Warning);
  EXPECT_EQ(warning->context, "bad link");
  EXPECT_EQ(log().Count("is not used"), 1) << "the good link is not reported";
}

TEST(NavLinkPoints, AreTheTransformsWhenGivenElseLocalPointsOfTheLinkObject) {
  NavWorld world;
  SceneObject& object = world.Create("link", Vector3(10, 0, 0));
  // Turns local +z to world +x: (0, 0, 1) becomes (1, 0, 0), and with the object at x = 10 the
  // start is at 11.
  object.transform().SetEulerDegrees(Vector3(0, 90, 0));
  NavLink& link = object.AddComponent<NavLink>();
  link.startPoint = Vector3(0, 0, 1);
  link.endPoint = Vector3(0, 1, 3);
  EXPECT_LT(glm::distance(link.startPosition(), Vector3(11, 0, 0)), 1e-4f);
  EXPECT_LT(glm::distance(link.endPosition(), Vector3(13, 1, 0)), 1e-4f);
  SceneObject& marker = world.Create("marker", Vector3(-3, 2, 5));
  // Takes the place of endPoint, and is used as a world position without the link object's own
  // transform.
  link.endTransform = Ref<Transform>(marker.transform());
  EXPECT_EQ(link.endPosition(), Vector3(-3, 2, 5));
}

}  // namespace
}  // namespace engine::testing
