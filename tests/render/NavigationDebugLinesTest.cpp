/*
 * Loads the navigation arena into a test world and checks that its debug lines reach DebugDraw
 * only while that is enabled. The fixture registers the systems, loads the scene and takes a first
 * step. The test then sends an agent off and compares the number of lines with the edges, links
 * and path segments that NavigationSystem reports.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/content/Content.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationRegistration.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/NavigationDebugLines.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// The navigation fixture's arena: a floor, a wall, a ledge with a link and an agent.
class NavigationDebugLinesTest : public ::testing::Test {
 protected:
  NavigationDebugLinesTest() : test_(TestWorld::Fixture("nav")) {
    RegisterPhysics(world());
    RegisterNavigation(world());
    // The process id keeps test runs side by side out of each other's cache.
    cache_ = std::filesystem::temp_directory_path() / ("varnhold-debug-lines-" + std::to_string(::getpid()));
    world().System<NavigationSystem>().SetCacheDirectory(cache_);
    world().System<NavigationDebugLines>();
    world().System<engine::SceneSwitcher>().LoadScene("Arena");
    test_.Step();
  }
  ~NavigationDebugLinesTest() override {
    // The switch is static and outlives the fixture, so it must not stay on for the next test.
    DebugDraw::SetEnabled(false);
    std::error_code error;
    std::filesystem::remove_all(cache_, error);
  }

  World& world() { return test_.world(); }

  TestWorld test_;
  std::filesystem::path cache_;
};

TEST_F(NavigationDebugLinesTest, DrawsTheMeshItsLinksAndAgentPathsOnlyInTheDevelopmentView) {
  NavAgent* agent = world().FindFirst<NavAgent>();
  ASSERT_NE(agent, nullptr);
  ASSERT_TRUE(agent->SetDestination(Vector3(-5, 0, 8)));
  test_.Step(2);
  EXPECT_TRUE(DebugDraw::lines().empty()) << "the development view is off";

  DebugDraw::SetEnabled(true);
  test_.Step();
  const NavMeshDebugView view = world().System<NavigationSystem>().DebugView();
  ASSERT_FALSE(view.meshEdges.empty());
  std::size_t pathSegments = 0;
  for (const auto& path : view.agentPaths) {
    // Three corners make two segments; an empty path is counted apart because 0 - 1 would wrap
    // round in an unsigned type.
    pathSegments += path.corners.empty() ? 0 : path.corners.size() - 1;
  }
  EXPECT_GT(pathSegments, 0u);
  EXPECT_GE(DebugDraw::lines().size(), view.meshEdges.size() + view.links.size() + pathSegments);
}

}  // namespace
}  // namespace engine::testing
