/*
 * Builds small navigation meshes in memory from synthetic geometry and checks what queries on them
 * return. The fixture builds a floor with a wall anew for each of its tests; the others build
 * islands or linked platforms themselves. Once a mesh is known to exist, its answers are compared
 * with distances worked out from the input's sizes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "tests/nav/BuiltMesh.h"
#include "tests/nav/NavTestGeometry.h"

namespace engine::testing {
namespace {

class NavMeshQuery : public ::testing::Test {
 protected:
  void SetUp() override {
    mesh_ = BuildMesh(FloorWithWall());
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use mesh_ without
    // checking it.
    ASSERT_NE(mesh_, nullptr);
  }

  std::unique_ptr<NavMesh> mesh_;
};

// Whether the segment from a to b passes through the wall of FloorWithWall (z = 0, x < 6).
bool CrossesWall(const Vector3& a, const Vector3& b) {
  // z = 0 counts as the positive side. Past this check the signs differ, so the division below
  // cannot be by zero.
  if ((a.z < 0) == (b.z < 0)) {
    return false;
  }
  // How far along the segment z reaches 0. From (-5, 0, -4) to (7, 0, 4) that is 0.5, so x is 1
  // there and the segment meets the wall.
  const float t = a.z / (a.z - b.z);
  return a.x + (b.x - a.x) * t < 6;
}

TEST_F(NavMeshQuery, NearestPointFindsTheFloorNearAPointAndNothingFarFromIt) {
  struct Case {
    Vector3 source;
    float maxDistance;
    bool hit;
  };
  const Case cases[] = {
      {{2, 0.5f, 3}, 1, true},       // just above the floor
      {{2, -0.3f, 3}, 1, true},      // just below it
      {{2, 5, 3}, 1, false},         // high above it
      {{2, 5, 3}, 6, true},          // high above, but within reach
      {{14, 0, 3}, 2, false},        // beside the floor
      {{-2, 1.5f, 0}, 0.5f, false},  // inside the wall, whose sides are not floor
  };
  for (const Case& c : cases) {
    NavPoint hit;
    EXPECT_EQ(mesh_->NearestPoint(c.source, hit, c.maxDistance), c.hit)
        << c.source.x << "," << c.source.y << "," << c.source.z << " within " << c.maxDistance;
    EXPECT_EQ(hit.hit, c.hit);
    if (c.hit) {
      EXPECT_NEAR(hit.position.y, 0, 0.2f);
      EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.source), 1e-4f);
      EXPECT_LE(hit.distance, c.maxDistance);
    } else {
      // A miss still fills the result: infinite distance, and the source itself as the position.
      EXPECT_TRUE(std::isinf(hit.distance));
      EXPECT_EQ(hit.position, c.source);
    }
  }
}

TEST_F(NavMeshQuery, PlanPathGoesAroundTheWallThroughItsGap) {
  NavMeshPath path;
  ASSERT_TRUE(mesh_->PlanPath(Vector3(-5, 0, -4), Vector3(-5, 0, 4), path));
  EXPECT_EQ(path.status, PathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, -5, 0.01f);
  EXPECT_NEAR(path.corners.back().z, 4, 0.01f);
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    EXPECT_FALSE(CrossesWall(path.corners[i - 1], path.corners[i])) << "segment " << i;
  }
  // Round the wall's end at x = 6 (plus the agent radius) and back: about 2 x 11.6 metres.
  EXPECT_GT(path.Length(), 22);
  EXPECT_LT(path.Length(), 26);
}

TEST_F(NavMeshQuery, PlanPathFailsForPointsOffTheMesh) {
  NavMeshPath path;
  // The target lies 30 m past the floor's edge at x = 10, which is a failure; an island that is
  // merely cut off still gives a path.
  EXPECT_FALSE(mesh_->PlanPath(Vector3(-5, 0, -4), Vector3(40, 0, 0), path));
  EXPECT_EQ(path.status, PathStatus::NoPath);
  EXPECT_TRUE(path.corners.empty());
}

TEST(NavMeshPathfinding, AnUnreachableIslandGivesAPartialPathToTheNearestReachablePoint) {
  NavMeshBuildInput input;
  AddFloor(input.geometry, Vector3(0), 10);
  AddFloor(input.geometry, Vector3(9, 0, 0), 4);  // separate: x from 7 to 11
  const auto mesh = BuildMesh(input);
  ASSERT_NE(mesh, nullptr);
  NavMeshPath path;
  ASSERT_TRUE(mesh->PlanPath(Vector3(0), Vector3(9, 0, 0), path));
  EXPECT_EQ(path.status, PathStatus::Partial);
  // The first floor ends at x = 5 and its mesh stops about an agent radius short of that, so the
  // path ends there.
  EXPECT_NEAR(path.corners.back().x, 5 - input.settings.agentRadius, 0.3f);
}

TEST(NavMeshPathfinding, PathsUseLinksOnlyInTheirDirection) {
  for (bool biDirectional : {true, false}) {
    const auto mesh = BuildMesh(PlatformsWithLink(biDirectional));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->LinkSegments().size(), 1u);

    NavMeshPath forward;
    ASSERT_TRUE(mesh->PlanPath(Vector3(0, 0, -6), Vector3(0, 0, 6), forward));
    EXPECT_EQ(forward.status, PathStatus::Complete) << "biDirectional " << biDirectional;
    NavMeshPath back;
    // True is expected for the one-way link too: the path back is Partial, not a failure.
    ASSERT_TRUE(mesh->PlanPath(Vector3(0, 0, 6), Vector3(0, 0, -6), back));
    EXPECT_EQ(back.status, biDirectional ? PathStatus::Complete : PathStatus::Partial);
  }
}

TEST(NavMeshPathfinding, ALinkWithAnEndOffTheFloorIsReportedAndNotUsed) {
  NavMeshBuildInput input = PlatformsWithLink(true);
  input.links.push_back({Vector3(3, 0, -3), Vector3(3, 3, 4), true});  // ends 3 m above the floor
  const auto mesh = BuildMesh(input);
  ASSERT_NE(mesh, nullptr);
  // The list holds places in input.links: 0 is the link from PlatformsWithLink, and 1, the one
  // added here, must be absent.
  EXPECT_EQ(mesh->ConnectedLinks(), std::vector<unsigned int>{0});
}

TEST(NavMeshDebugData, CoversTheFloorWithTriangleEdgesAndShowsLinks) {
  const auto mesh = BuildMesh(PlatformsWithLink(true));
  ASSERT_NE(mesh, nullptr);
  const auto edges = mesh->TriangleEdges();
  ASSERT_FALSE(edges.empty());
  EXPECT_EQ(edges.size() % 3, 0u);
  float minZ = 1e9f;
  float maxZ = -1e9f;
  for (const NavMeshSegment& edge : edges) {
    EXPECT_NEAR(edge.from.y, 0, 0.2f);
    minZ = std::min(minZ, edge.from.z);
    maxZ = std::max(maxZ, edge.from.z);
    EXPECT_FALSE(std::abs(edge.from.z) < 2) << "no mesh over the gap";
  }
  EXPECT_LT(minZ, -9);
  EXPECT_GT(maxZ, 9);
  const auto links = mesh->LinkSegments();
  ASSERT_EQ(links.size(), 1u);
  // The tolerance lets the ends shift onto the mesh, here to between -3 and -1.4, while keeping
  // each on its own side of the gap.
  EXPECT_NEAR(links[0].from.z, -2.2f, 0.8f);
  EXPECT_NEAR(links[0].to.z, 2.2f, 0.8f);
}

}  // namespace
}  // namespace engine::testing
