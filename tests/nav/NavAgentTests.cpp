/*
 * Tests walking agents, mostly one at a time, on a floor partly divided by a wall: path planning,
 * stopping, braking, turning, teleports, disabling and mesh rebuilds. Many tests share a scenario
 * that builds the mesh, creates an agent, steps once so that it is placed, and then gives it a
 * destination. SetDestination asks for a path, which is there after the next step, so tests step
 * before they read corners or distance. Tests that compare two settings create a scenario per run
 * instead of using the fixture's.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "tests/nav/NavTestGeometry.h"
#include "tests/nav/NavWorld.h"

namespace engine::testing {
namespace {

float FlatDistance(const Vector3& a, const Vector3& b) {
  return glm::length(Vector3(a.x - b.x, 0, a.z - b.z));
}

// A world with the wall floor and one agent set off on a walk.
class AgentScenario : public NavWorld {
 public:
  // An agent on the wall floor, south of the wall, sent north of it.
  NavAgent& StartAcrossTheWall(float stoppingDistance = 0, bool brakes = true) {
    // EXPECT rather than ASSERT in these helpers: a fatal assertion returns without a value, which
    // does not compile in a function that returns a reference.
    EXPECT_TRUE(navigation().BuildNavMesh(FloorWithWall()));
    NavAgent& agent = CreateAgent("walker", Vector3(-5, 0, -4));
    agent.stoppingDistance = stoppingDistance;
    agent.brakes = brakes;
    // The step comes before SetDestination, which refuses an agent that is not yet placed on a
    // mesh.
    Step();
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.SetDestination(kGoal));
    return agent;
  }

  // A straight run along the open floor, for the stopping and braking cases.
  NavAgent& StartStraightRun(float stoppingDistance, bool brakes) {
    EXPECT_TRUE(navigation().BuildNavMesh(FloorWithWall()));
    NavAgent& agent = CreateAgent("runner", Vector3(-8, 0, -5));
    agent.stoppingDistance = stoppingDistance;
    agent.brakes = brakes;
    Step();
    EXPECT_TRUE(agent.SetDestination(kRunEnd));
    return agent;
  }

  // Has the same x as the start at (-5, -4), so the straight line to it runs through the wall and
  // a valid path must go round.
  static constexpr Vector3 kGoal{-5, 0, 4};
  // Has the same z as the start at (-8, -5): a run of 14 m along +x with no wall in between, so
  // path length and straight distance agree.
  static constexpr Vector3 kRunEnd{6, 0, -5};
};

class NavAgentTest : public ::testing::Test, public AgentScenario {};

TEST_F(NavAgentTest, WalksAroundTheWallToItsDestination) {
  NavAgent& agent = StartAcrossTheWall();
  EXPECT_TRUE(agent.pathBeingPlanned());
  Step();
  EXPECT_FALSE(agent.pathBeingPlanned());
  EXPECT_TRUE(agent.hasPath());
  EXPECT_EQ(agent.pathStatus(), PathStatus::Complete);
  EXPECT_GT(agent.steeringTarget().x, 5) << "first heads for the wall's open end";

  bool crossedThroughWall = false;
  Vector3 previous = agent.transform().position();
  const bool arrived = StepUntil(
      [&] {
        const Vector3 now = agent.transform().position();
        // The condition also keeps watch: z changing sign since its last call means the agent
        // passed the wall's line. At x = 7 that is the open end; at x = 2 it would be through the
        // wall.
        if ((previous.z < 0) != (now.z < 0) && now.x < 6) {
          crossedThroughWall = true;
        }
        previous = now;
        return FlatDistance(now, kGoal) < 0.05f && glm::length(agent.velocity()) < 0.01f;
      },
      20);
  EXPECT_TRUE(arrived) << "at " << agent.transform().position().x << ", " << agent.transform().position().z;
  EXPECT_FALSE(crossedThroughWall);
  EXPECT_NEAR(agent.transform().position().y, 0, 0.2f);
}

TEST_F(NavAgentTest, PathCornersAndRemainingDistanceFollowTheAgent) {
  NavAgent& agent = StartAcrossTheWall();
  Step();
  // A copy, so path.Length() below stays the length at the start while the agent's own path
  // shrinks.
  const NavMeshPath path = agent.path();
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_LT(FlatDistance(path.corners.front(), agent.transform().position()), 0.1f);
  EXPECT_LT(FlatDistance(path.corners.back(), kGoal), 0.05f);
  EXPECT_NEAR(agent.distanceLeft(), path.Length(), 1e-3f);

  Step(50);
  // With 8 m/s2 for speeding up as for braking, reaching 3.5 m/s takes 0.44 s and 0.77 m; the
  // other 0.56 s add 1.96 m, some 2.7 m together.
  EXPECT_LT(agent.distanceLeft(), path.Length() - 2.5f) << "a second of walking shortens it";
  EXPECT_LT(FlatDistance(agent.path().corners.front(), agent.transform().position()), 0.1f);
}

TEST_F(NavAgentTest, StopsAtTheStoppingDistanceWithRemainingDistanceWithinIt) {
  NavAgent& agent = StartStraightRun(2.0f, true);
  // distanceLeft can be 0 while there is no path yet, so the wait also asks that planning is over;
  // otherwise it could end before the walk begins.
  ASSERT_TRUE(StepUntil([&] { return agent.distanceLeft() <= 2.0f && !agent.pathBeingPlanned(); }, 10));
  Step(100);
  EXPECT_LT(glm::length(agent.velocity()), 0.01f);
  EXPECT_TRUE(agent.hasPath()) << "arriving keeps the path";
  EXPECT_LE(agent.distanceLeft(), 2.0f);
  EXPECT_GE(agent.distanceLeft(), 1.85f) << "it does not creep on past the stopping point";
  // On this straight run the path left must match the straight distance to its end, which shows
  // that distanceLeft measures to the destination and not to the stopping point.
  EXPECT_NEAR(FlatDistance(agent.transform().position(), kRunEnd), agent.distanceLeft(), 0.01f);
}

TEST_F(NavAgentTest, BrakingOffKeepsFullSpeedUntilTheStopAndOvershootsIt) {
  struct Outcome {
    float speedNearTheStop = 0;
    float finalRemaining = 0;
  };
  // A world for each run, so that both start from the same state and the first agent is not in the
  // way of the second.
  const auto run = [](bool brakes) {
    AgentScenario world;
    NavAgent& agent = world.StartStraightRun(1.0f, brakes);
    Outcome outcome;
    EXPECT_TRUE(
        world.StepUntil([&] { return !agent.pathBeingPlanned() && agent.distanceLeft() <= 1.4f; }, 10));
    outcome.speedNearTheStop = glm::length(agent.velocity());
    world.Step(150);
    EXPECT_LT(glm::length(agent.velocity()), 0.01f);
    outcome.finalRemaining = agent.distanceLeft();
    return outcome;
  };
  const Outcome braking = run(true);
  const Outcome coasting = run(false);
  // Braking at 8 m/s2 from 3.5 m/s takes 0.77 m: 0.4 m before its stop an agent that brakes is
  // down to 2.5 m/s and then halts on the stop; one that does not arrives at full speed and
  // slides past.
  EXPECT_LT(braking.speedNearTheStop, 2.8f);
  EXPECT_NEAR(coasting.speedNearTheStop, 3.5f, 0.05f);
  EXPECT_NEAR(braking.finalRemaining, 1.0f, 0.1f);
  // The slide of 0.77 m starts at the stop, 1.0 m from the end, and leaves about 0.23 m.
  EXPECT_LT(coasting.finalRemaining, 0.5f);
}

TEST_F(NavAgentTest, IsStoppedHaltsTheAgentOnItsPathAndResumingFinishesIt) {
  NavAgent& agent = StartStraightRun(0, true);
  Step(50);
  ASSERT_GT(glm::length(agent.velocity()), 3);
  agent.halted = true;
  Step(30);  // 0.6 s: more than the 0.44 s that braking from 3.5 m/s at 8 m/s2 takes
  EXPECT_LT(glm::length(agent.velocity()), 0.01f);
  const Vector3 halted = agent.transform().position();
  const float remaining = agent.distanceLeft();
  Step(100);
  EXPECT_LT(FlatDistance(agent.transform().position(), halted), 1e-3f);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_NEAR(agent.distanceLeft(), remaining, 1e-3f);

  agent.halted = false;
  Step(25);
  EXPECT_LT(agent.distanceLeft(), remaining - 1) << "the path is taken up again from where the agent walks";
  EXPECT_LT(FlatDistance(agent.path().corners.front(), agent.transform().position()), 0.1f);
  EXPECT_TRUE(StepUntil([&] { return FlatDistance(agent.transform().position(), kRunEnd) < 0.05f; }, 10));
}

TEST_F(NavAgentTest, AHaltedAgentsPathEndFollowsItsDestinationStepByStep) {
  NavAgent& agent = StartStraightRun(0, true);
  Step(50);
  agent.halted = true;
  Step(30);
  // A chaser's target moves a little between steps: the end of the path slides after it.
  for (const float z : {-5.0f, -5.0f, -4.6f, -4.6f, -4.2f}) {
    // Steps with an unchanged target alternate with shifts of 0.4 m, and one step must be enough
    // each time, although the agent itself stands still.
    const Vector3 target(kRunEnd.x, 0, z);
    ASSERT_TRUE(agent.SetDestination(target));
    Step();
    EXPECT_LT(FlatDistance(agent.path().corners.back(), target), 0.01f) << "toward z = " << z;
  }
}

TEST_F(NavAgentTest, TurnsItsObjectTowardWhereItWalksOnlyWhenAskedTo) {
  for (bool turnsObject : {true, false}) {
    AgentScenario world;
    NavAgent& agent = world.StartStraightRun(0, true);  // walks toward +x
    agent.turnsObject = turnsObject;
    agent.angularSpeed = 360;
    world.Step(50);
    const Vector3 forward = agent.transform().forward();
    if (turnsObject) {
      EXPECT_GT(forward.x, 0.99f);
    } else {
      EXPECT_GT(forward.z, 0.99f) << "still as created";
    }
  }
}

TEST_F(NavAgentTest, WithoutUpdatePositionTheAgentWalksButLeavesItsObjectWhereItIs) {
  NavAgent& agent = StartStraightRun(0, true);
  agent.movesObject = false;
  const Vector3 start = agent.transform().position();
  Step(50);
  EXPECT_EQ(agent.transform().position(), start);
  EXPECT_GT(FlatDistance(agent.nextPosition(), start), 2.5f);
}

TEST_F(NavAgentTest, KeepsItsObjectBaseOffsetAboveTheMesh) {
  ASSERT_TRUE(navigation().BuildNavMesh(FloorWithWall()));
  NavAgent& agent = CreateAgent("tall", Vector3(-8, 1.0f, -5));
  // Set before the first step, so that the agent is placed with it: the object at height 1 belongs
  // to a mesh point at about 0.
  agent.baseOffset = 1.0f;
  Step();
  ASSERT_TRUE(agent.isOnNavMesh());
  agent.SetDestination(kRunEnd);
  Step(40);
  EXPECT_NEAR(agent.transform().position().y, 1.0f, 0.15f);
  EXPECT_NEAR(agent.nextPosition().y, agent.transform().position().y, 1e-4f);
}

TEST_F(NavAgentTest, FollowsItsObjectWhenOtherCodeMovesIt) {
  NavAgent& agent = StartStraightRun(0, true);
  Step(10);
  agent.transform().SetPosition(Vector3(0, 0, 5));  // across the wall: a teleport
  // The agent takes over the object's new position rather than pulling the object back, and keeps
  // its destination.
  Step();
  EXPECT_LT(FlatDistance(agent.transform().position(), Vector3(0, 0, 5)), 0.2f);
  // Its destination is now behind the wall; it walks round to it.
  EXPECT_TRUE(StepUntil([&] { return FlatDistance(agent.transform().position(), kRunEnd) < 0.05f; }, 20));
}

TEST_F(NavAgentTest, WarpPutsTheAgentOnTheMeshWithoutAPath) {
  NavAgent& agent = StartStraightRun(0, true);
  Step(10);
  // Takes effect without a step and drops the path, so that the twenty steps below do not walk the
  // agent away again.
  EXPECT_TRUE(agent.Warp(Vector3(3, 0.5f, 7)));
  EXPECT_FALSE(agent.hasPath());
  EXPECT_LT(FlatDistance(agent.transform().position(), Vector3(3, 0, 7)), 0.01f);
  Step(20);
  EXPECT_LT(FlatDistance(agent.transform().position(), Vector3(3, 0, 7)), 0.01f);
  EXPECT_FALSE(agent.Warp(Vector3(50, 0, 0)));
}

TEST_F(NavAgentTest, RefusesDestinationsWithoutAMeshAndSaysWhy) {
  NavAgent& agent = CreateAgent("lost", Vector3(0));
  Step();
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination(Vector3(1, 0, 1)));
  EXPECT_TRUE(log().Contains("NavAgent: SetDestination needs an enabled agent placed on a navigation mesh"));

  ASSERT_TRUE(navigation().BuildNavMesh(FloorWithWall()));
  // No step lies between: BuildNavMesh itself places the agent that was waiting for a mesh.
  EXPECT_TRUE(agent.isOnNavMesh()) << "placed as soon as a mesh exists";
  EXPECT_FALSE(agent.SetDestination(Vector3(40, 0, 0)));
  EXPECT_TRUE(log().Contains("NavAgent: no navigation mesh near the destination (40, 0, 0)"));
  EXPECT_EQ(agent.distanceLeft(), 0);
}

TEST_F(NavAgentTest, ReportsAnImpossibleSettingOnceAndUsesALegalValue) {
  NavAgent& agent = StartStraightRun(0, true);
  agent.speed = -2;
  const Vector3 start = agent.transform().position();
  Step(20);
  // The bad value stays set for 20 steps, yet is logged once; used as 0, it holds the agent in
  // place although it has a destination.
  EXPECT_EQ(log().Count("NavAgent: speed is -2, expected >= 0 metres per second; using 0"), 1);
  EXPECT_LT(FlatDistance(agent.transform().position(), start), 1e-3f);
}

TEST_F(NavAgentTest, AgentsKeepApartWhenSentToTheSamePoint) {
  ASSERT_TRUE(navigation().BuildNavMesh(FloorWithWall()));
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 6; ++i) {
    agents.push_back(
        &CreateAgent("a" + std::to_string(i), Vector3(-8 + static_cast<float>(i) * 1.5f, 0, -8)));
  }
  Step();
  for (NavAgent* agent : agents) {
    ASSERT_TRUE(agent->SetDestination(Vector3(0, 0, -4)));
  }
  Step(400);
  for (std::size_t i = 0; i < agents.size(); ++i) {
    // Each pair is looked at once, 15 for six agents. Two radii make 1 m, so 0.8 m allows a slight
    // overlap in the press round the goal.
    for (std::size_t j = i + 1; j < agents.size(); ++j) {
      EXPECT_GT(FlatDistance(agents[i]->transform().position(), agents[j]->transform().position()), 0.8f)
          << i << " and " << j;
    }
  }
}

TEST_F(NavAgentTest, KeepsWalkingToItsDestinationWhenTheMeshIsRebuilt) {
  NavAgent& agent = StartAcrossTheWall();
  Step(30);
  NavMeshBuildInput rebuilt = FloorWithWall();
  // Another radius makes this a different mesh, with a different cache key, rather than the first
  // one loaded again.
  rebuilt.settings.agentRadius = 0.45f;
  ASSERT_TRUE(navigation().BuildNavMesh(rebuilt));
  // Read before a step: the rebuild itself moves the agent to the new mesh and asks for its path
  // again.
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(agent.pathBeingPlanned()) << "its destination is found again on the new mesh";
  EXPECT_TRUE(StepUntil([&] { return FlatDistance(agent.transform().position(), kGoal) < 0.05f; }, 20));
}

TEST_F(NavAgentTest, AnAgentEnabledAgainAfterARebuildFindsItsOldTargetOnTheNewMesh) {
  NavAgent& agent = StartAcrossTheWall();
  Step(30);
  agent.SetEnabled(false);
  NavMeshBuildInput rebuilt = FloorWithWall();
  AddBox(rebuilt.geometry, Vector3(-7, 0.5f, -7), Vector3(2, 1, 2));
  ASSERT_TRUE(navigation().BuildNavMesh(rebuilt));
  agent.SetEnabled(true);
  Step();
  // The destination equals the one from before, so an agent that skipped the request as unchanged
  // would keep a search result of the old mesh.
  ASSERT_TRUE(agent.SetDestination(kGoal)) << "the same target as before it was disabled";
  EXPECT_TRUE(StepUntil([&] { return FlatDistance(agent.transform().position(), kGoal) < 0.05f; }, 20));
}

TEST_F(NavAgentTest, DisabledAndDestroyedAgentsLeaveTheCrowd) {
  NavAgent& agent = StartStraightRun(0, true);
  NavAgent& other = CreateAgent("other", Vector3(-8, 0, 5));
  Step(10);
  EXPECT_EQ(navigation().agentCount(), 2u);
  // Takes the agent out at once, path included; enabling puts it back without one, so game code
  // must set the destination again.
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath());
  const Vector3 parked = agent.transform().position();
  Step(20);
  EXPECT_EQ(agent.transform().position(), parked);
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.hasPath()) << "an agent enabled again starts without a path";

  world().Destroy(other.sceneObject());
  Step();
  EXPECT_EQ(navigation().agentCount(), 1u);
  Step(10);
}

TEST_F(NavAgentTest, TheDebugViewShowsTheMeshAndEachAgentsCorners) {
  NavAgent& agent = StartAcrossTheWall();
  CreateAgent("idle", Vector3(5, 0, 5));
  Step(2);
  const NavMeshDebugView view = navigation().DebugView();
  EXPECT_FALSE(view.meshEdges.empty());
  EXPECT_TRUE(view.links.empty());
  ASSERT_EQ(view.agentPaths.size(), 1u) << "only agents with a path";
  EXPECT_EQ(view.agentPaths[0].agent.Get(), &agent);
  EXPECT_EQ(view.agentPaths[0].corners, agent.path().corners);
  EXPECT_LT(FlatDistance(view.agentPaths[0].corners.back(), kGoal), 0.05f);
}

// Frame times the crowd is stepped at: the navigation step is the physics step, whatever the frame.
class CrowdFrameTimeTest : public ::testing::TestWithParam<float>, public AgentScenario {};

TEST_P(CrowdFrameTimeTest, AWalkerStepsRoundAnAgentStandingInItsWay) {
  ASSERT_TRUE(navigation().BuildNavMesh(FloorWithWall()));
  NavAgent& walker = CreateAgent("walker", Vector3(-8, 0, -5));
  const Vector3 post(-1, 0, -5);
  NavAgent& stander = CreateAgent("stander", post);
  Step(1, GetParam());
  ASSERT_TRUE(walker.SetDestination(kRunEnd));
  // The extremes are kept over the whole run, since the end positions would not show a brush or a
  // shove on the way.
  float closest = 1e9f;
  float pushed = 0;
  const int frames = static_cast<int>(8 / GetParam());
  for (int frame = 0; frame < frames; ++frame) {
    Step(1, GetParam());
    closest = std::min(closest, FlatDistance(walker.transform().position(), stander.transform().position()));
    pushed = std::max(pushed, FlatDistance(stander.transform().position(), post));
  }
  EXPECT_GT(closest, 1.2f) << "the two radii are 1 m: the walker keeps clear instead of shouldering past";
  EXPECT_LT(pushed, 0.1f) << "the standing agent is left where it stands";
  EXPECT_LT(FlatDistance(walker.transform().position(), kRunEnd), 0.1f);
}

// One frame is longer and one shorter than the 0.02 s the other tests step by, so avoidance that
// hung on the frame length would show.
INSTANTIATE_TEST_SUITE_P(FrameTimes, CrowdFrameTimeTest, ::testing::Values(1.0f / 30, 1.0f / 60));

}  // namespace
}  // namespace engine::testing
