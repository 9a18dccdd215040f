/*
 * Runs a hundred agents for one simulated minute through an arena after a target that circles
 * among its pillars, so that crowd movement and constant path updates are tested together. Every
 * step lets the runner move by the clock and the chasers hand its position to their agents; the
 * test then reads the agents' positions back. It counts positions off the mesh and averages the
 * gap between the target and its nearest chaser.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/nav/NavTestGeometry.h"
#include "tests/nav/NavWorld.h"

namespace engine::testing {
namespace {

// Game code as an enemy would have it: chase the target every frame.
class Chaser final : public Component {
 public:
  // Must be set before the first step, as OnFrame follows it without a null check; a NavAgent must
  // sit on the same object too.
  Transform* target = nullptr;
  void OnFrame() override { sceneObject().GetComponent<NavAgent>()->SetDestination(target->position()); }
};

// Walks its object round a circle, like a player running laps.
class CircleRunner final : public Component {
 public:
  float radius = 12;  // metres
  float speed = 3;    // metres per second
  void OnFrame() override {
    // Derived from the total time, so no error builds up over the frames: 3 m/s on a 12 m circle
    // is 0.25 rad/s, or about 2.4 laps in the test's minute.
    const float angle = static_cast<float>(time().time()) * speed / radius;
    transform().SetPosition(Vector3(std::cos(angle) * radius, 0, std::sin(angle) * radius));
  }
};

// A 40 m arena with four pillars and a low wall in the middle.
NavMeshBuildInput Arena() {
  NavMeshBuildInput input;
  AddFloor(input.geometry, Vector3(0), 40);
  for (const Vector3& pillar :
       {Vector3(8, 1.5f, 8), Vector3(-8, 1.5f, 8), Vector3(8, 1.5f, -8), Vector3(-8, 1.5f, -8)}) {
    AddBox(input.geometry, pillar, Vector3(3, 3, 3));
  }
  AddBox(input.geometry, Vector3(0, 1, 0), Vector3(10, 2, 1));
  return input;
}

TEST(CrowdChase, AHundredAgentsChaseAMovingTargetForAMinuteWithoutLeavingTheMesh) {
  NavWorld world;
  ASSERT_TRUE(world.navigation().BuildNavMesh(Arena()));
  SceneObject& target = world.Create("target", Vector3(12, 0, 0));
  target.AddComponent<CircleRunner>();

  std::vector<NavAgent*> agents;
  for (int i = 0; i < 100; ++i) {
    const float x = -18 + static_cast<float>(i % 10) * 4;
    const float z = -18 + static_cast<float>(i / 10) * 4;
    SceneObject& object = world.Create("chaser" + std::to_string(i), Vector3(x, 0, z));
    NavAgent& agent = object.AddComponent<NavAgent>();
    agent.stoppingDistance = 1.5f;
    object.AddComponent<Chaser>().target = &target.transform();
    agents.push_back(&agent);
  }

  const int frames = static_cast<int>(60.0f / NavWorld::kFrameTime);
  int offMesh = 0;
  double closestSum = 0;
  for (int frame = 0; frame < frames; ++frame) {
    world.Step();
    for (NavAgent* agent : agents) {
      NavPoint hit;
      const Vector3 position = agent->transform().position();
      // Two checks: what the agent says of itself, and whether its object really stands within 0.1
      // m of the mesh.
      if (!agent->isOnNavMesh() || !world.navigation().NearestPoint(position, hit, 0.1f)) {
        ++offMesh;
        ADD_FAILURE() << agent->sceneObject().name() << " left the mesh at frame " << frame << ": "
                      << position.x << ", " << position.y << ", " << position.z;
      }
    }
    float closest = 1e9f;
    for (NavAgent* agent : agents) {
      closest =
          std::min(closest, glm::distance(agent->transform().position(), target.transform().position()));
    }
    closestSum += closest;
    if (offMesh > 5) {
      break;
    }
  }
  EXPECT_EQ(offMesh, 0);
  EXPECT_LT(closestSum / frames, 2.5) << "on average the nearest chaser stays close behind the target";
  EXPECT_EQ(world.log().CountLevel(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine::testing
