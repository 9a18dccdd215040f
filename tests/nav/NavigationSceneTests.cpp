/*
 * Loads fixture scenes into a real world and checks the navigation mesh, agents and log messages
 * that result. Each test object is itself a NavWorld, so it starts with an empty cache folder and
 * its own log. Load switches the scene and runs one step; after that the tests query the
 * navigation system or keep stepping until an agent gets somewhere.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneSwitcher.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSource.h"
#include "tests/nav/NavWorld.h"

namespace engine::testing {
namespace {

// Leaves height out, so that arrival can be judged on the ground plane and height checked with a
// tolerance of its own.
float FlatDistance(const Vector3& a, const Vector3& b) {
  return glm::length(Vector3(a.x - b.x, 0, a.z - b.z));
}

// The scenes of tests/fixtures/nav: Arena (a floor and a wall as static colliders, with a
// collider on a layer outside the surface's mask, a trigger, a dynamic crate, a ledge reached by a
// one-way link and an agent with a body collider), Bare (a surface and nothing to build on) and
// Open (colliders but no surface).
class NavigationSceneTest : public ::testing::Test, public NavWorld {
 protected:
  NavigationSceneTest() : NavWorld(Fixture("nav")) {}

  void Load(const char* scene) {
    world().System<engine::SceneSwitcher>().LoadScene(scene);
    Step();
  }

  bool Walkable(const Vector3& point) {
    NavPoint hit;
    // The short reach matters: a longer one would find floor beside an obstacle and report the
    // obstacle's middle as walkable.
    return navigation().NearestPoint(point, hit, 0.3f);
  }
};

TEST_F(NavigationSceneTest, LoadingASceneBuildsItsMeshFromItsStaticSolidCollidersInTheSurfaceMask) {
  Load("Arena");
  ASSERT_NE(navigation().navMesh(), nullptr) << navigation().lastBuild().error;
  // The cache folder is new for this test, so the first load has to build.
  EXPECT_FALSE(navigation().lastBuild().fromCache);
  EXPECT_EQ(navigation().lastBuild().linkCount, 1);
  EXPECT_EQ(log().Count("is not used"), 0) << "the ledge's link reaches floor at both ends";

  EXPECT_TRUE(Walkable(Vector3(-8, 0, -8)));
  EXPECT_FALSE(Walkable(Vector3(-2, 0, 0))) << "the wall stands there";
  EXPECT_TRUE(Walkable(Vector3(4, 0, -6))) << "the Player layer is not in the surface's mask";
  EXPECT_TRUE(Walkable(Vector3(-6, 0, -7))) << "a trigger is not geometry";
  EXPECT_TRUE(Walkable(Vector3(5, 0, 6))) << "a dynamic body is not geometry";
  EXPECT_TRUE(Walkable(Vector3(0, 1.5f, 14))) << "the ledge's top";

  NavMeshPath aroundTheWall;
  ASSERT_TRUE(navigation().PlanPath(Vector3(-5, 0, -4), Vector3(-5, 0, 4), aroundTheWall));
  // The straight line is 8 m long, so a length above 20 means the path went round.
  EXPECT_GT(aroundTheWall.Length(), 20);
  NavMeshPath ontoTheLedge;
  ASSERT_TRUE(navigation().PlanPath(Vector3(0, 0, 5), Vector3(0, 1.5f, 14), ontoTheLedge));
  EXPECT_EQ(ontoTheLedge.status, PathStatus::Complete) << "up the link";
  NavMeshPath offTheLedge;
  ASSERT_TRUE(navigation().PlanPath(Vector3(0, 1.5f, 14), Vector3(0, 0, 5), offTheLedge));
  // The way down still yields a path, but one that stops short of the floor below.
  EXPECT_EQ(offTheLedge.status, PathStatus::Partial) << "the link is one way";
}

TEST_F(NavigationSceneTest, AnAgentOfTheSceneWalksItsLevelAndWaitsOnItsLink) {
  Load("Arena");
  NavAgent* agent = world().FindFirst<NavAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_TRUE(agent->isOnNavMesh()) << "its own body collider cut no hole in the mesh";
  EXPECT_EQ(agent->speed, 4);
  ASSERT_TRUE(agent->SetDestination(Vector3(0, 1.5f, 14)));
  // At a speed of 4 the agent could cover 80 m in these 20 seconds, so running out of time means
  // it did not get to the link.
  ASSERT_TRUE(StepUntil([&] { return agent->isCrossingLink(); }, 20));
  EXPECT_EQ(agent->currentLinkCrossing().navLink.Get(), world().Find("LedgeLink")->GetComponent<NavLink>());
  EXPECT_NEAR(agent->currentLinkCrossing().endPos.y, 1.5f, 0.2f);
  // The test has to end the crossing itself; after this call the agent is expected to walk on to
  // its destination on the ledge.
  agent->CompleteLinkCrossing();
  EXPECT_TRUE(
      StepUntil([&] { return FlatDistance(agent->transform().position(), Vector3(0, 0, 14)) <= 0.55f; }, 10));
  EXPECT_NEAR(agent->transform().position().y, 1.5f, 0.2f);
}

TEST_F(NavigationSceneTest, LoadingTheSceneAgainReadsItsMeshFromTheCache) {
  Load("Arena");
  // A copy, because the second load replaces the last build's report and the hashes are compared
  // afterwards.
  const NavMeshBuildReport first = navigation().lastBuild();
  ASSERT_TRUE(first.built);
  Load("Arena");
  EXPECT_TRUE(navigation().lastBuild().fromCache);
  EXPECT_EQ(navigation().lastBuild().inputHash, first.inputHash);
  EXPECT_TRUE(world().FindFirst<NavAgent>()->isOnNavMesh());
}

TEST_F(NavigationSceneTest, ASceneThatAsksForAMeshItsGeometryCannotGiveIsAnError) {
  Load("Bare");
  EXPECT_EQ(navigation().navMesh(), nullptr);
  EXPECT_TRUE(
      log().Contains("Navigation: scene 'Bare' asks for a navigation mesh but none was made: there is no "
                     "static geometry to build on"));
}

TEST_F(NavigationSceneTest, ASceneWithoutASurfaceHasNoMesh) {
  // Arena comes first so that there is a mesh to lose: one left over from it would show up after
  // the switch to Open. Having no surface is a valid choice, hence no errors in the log, unlike
  // Bare.
  Load("Arena");
  ASSERT_NE(navigation().navMesh(), nullptr);
  Load("Open");
  EXPECT_EQ(navigation().navMesh(), nullptr);
  NavPoint hit;
  EXPECT_FALSE(navigation().NearestPoint(Vector3(0), hit, 1));
  EXPECT_EQ(log().CountLevel(LogLevel::Error), 0);
}

TEST_F(NavigationSceneTest, AgentsBeyondTheCrowdsSizeAreReportedAndStayOff) {
  Load("Arena");  // maxAgents is 3 in the fixture's project settings; the scene has one agent
  std::vector<NavAgent*> extra;
  for (int i = 0; i < 3; ++i) {
    extra.push_back(
        &CreateAgent("extra" + std::to_string(i), Vector3(-8 + static_cast<float>(i) * 2, 0, -8)));
  }
  // With the scene's own agent and a limit of 3, two extras fit and the third is refused. No step
  // has run since they were created, so joining happens on creation.
  EXPECT_TRUE(extra[0]->isOnNavMesh());
  EXPECT_TRUE(extra[1]->isOnNavMesh());
  EXPECT_FALSE(extra[2]->isOnNavMesh());
  EXPECT_TRUE(log().Contains(
      "NavAgent: the crowd is full; raise \"maxAgents\" in the \"navigation\" project settings"));
  world().Destroy(extra[0]->sceneObject());
  // Nothing asks the refused agent to try again; it has to join by itself within these two steps.
  Step(2);
  EXPECT_TRUE(extra[2]->isOnNavMesh()) << "it takes the place that was freed";
}

}  // namespace
}  // namespace engine::testing
