/*
 * Checks the mesh builder from its input to a finished mesh: the margin kept at edges, solid and
 * hollow shapes, input it must refuse, tile data that is no mesh, and the hash over the input.
 * Geometry is gathered as triangles, ranges of which can be marked as convex solids;
 * BuildNavMeshData turns it into tile data or an error text, and NavMesh::FromTileData makes the
 * mesh from such data or refuses it. Error texts are matched in part, so the rest of their wording
 * is free.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "tests/nav/BuiltMesh.h"
#include "tests/nav/NavTestGeometry.h"

namespace engine::testing {
namespace {

TEST(BuildNavMeshData, TurnsAFloorIntoWalkablePolygonsKeptAnAgentRadiusFromItsEdges) {
  NavMeshBuildInput input;
  AddFloor(input.geometry, Vector3(0), 10);
  const auto mesh = BuildMesh(input);
  ASSERT_NE(mesh, nullptr);
  EXPECT_GT(mesh->polygonCount(), 0);

  NavPoint hit;
  ASSERT_TRUE(mesh->NearestPoint(Vector3(4.9f, 0, 0), hit, 1));
  EXPECT_LE(hit.position.x, 5 - input.settings.agentRadius);
  // The floor's edge lies at x = 5. A radius of 0.5 would let the mesh reach 4.5 at most; the
  // lower limit allows two cells for rounding to the grid.
  EXPECT_GE(hit.position.x, 5 - input.settings.agentRadius - 2 * input.settings.cellSize);
  EXPECT_NEAR(hit.position.y, 0, input.settings.cellHeight * 2);
}

TEST(BuildNavMeshData, FillsConvexSolidsSoThatNoFloorIsHiddenInsideThem) {
  // A block standing on the floor, tall and wide enough for an agent to fit in its hollow: only
  // its top may be walkable at its centre. As bare surfaces, the floor under it would be too.
  for (bool solid : {true, false}) {
    NavMeshBuildInput input;
    AddFloor(input.geometry, Vector3(0), 20);
    (solid ? AddBox : AddBoxSurface)(input.geometry, Vector3(0, 2, 0), Vector3(6, 4, 6));
    const auto mesh = BuildMesh(input);
    ASSERT_NE(mesh, nullptr);
    NavPoint hit;
    // From y = 1 the reach of 3.5 takes in both the floor, 1 away, and the top, 3 away. The nearer
    // floor wins if it exists, so a result of 4 proves that it does not.
    ASSERT_TRUE(mesh->NearestPoint(Vector3(0, 1, 0), hit, 3.5f));
    EXPECT_NEAR(hit.position.y, solid ? 4.0f : 0.0f, 0.2f) << (solid ? "solid" : "surfaces");
  }
}

TEST(NavMeshGeometryMarkIfConvexSolid, AcceptsConvexBatchesOnly) {
  NavMeshGeometry geometry;
  AddBoxSurface(geometry, Vector3(0), Vector3(1, 2, 3));
  // The argument is the batch's first triangle; the batch runs to the end of the geometry. A box
  // has 6 sides of 2 triangles, hence 12.
  EXPECT_TRUE(geometry.MarkIfConvexSolid(0));
  ASSERT_EQ(geometry.convexSolids.size(), 1u);
  EXPECT_EQ(geometry.convexSolids[0].triangleCount, 12);

  // Two boxes in one batch make an L: not convex.
  const auto lShape = static_cast<int>(geometry.triangleCount());
  // The lower box spans x 4 to 6 and the upper one, standing on it, x 5 to 6, which leaves a notch
  // above x 4 to 5.
  AddBoxSurface(geometry, Vector3(5, 0, 0), Vector3(2, 1, 1));
  AddBoxSurface(geometry, Vector3(5.5f, 1, 0), Vector3(1, 1, 1));
  EXPECT_FALSE(geometry.MarkIfConvexSolid(lShape));

  // A single quad encloses nothing.
  const auto quad = static_cast<int>(geometry.triangleCount());
  geometry.AddTriangle(Vector3(0, 5, 0), Vector3(0, 5, 1), Vector3(1, 5, 0));
  geometry.AddTriangle(Vector3(1, 5, 0), Vector3(0, 5, 1), Vector3(1, 5, 1));
  EXPECT_FALSE(geometry.MarkIfConvexSolid(quad));
  EXPECT_EQ(geometry.convexSolids.size(), 1u);
}

TEST(BuildNavMeshData, ExplainsWhatIsWrongWithInputItCannotBuild) {
  struct Case {
    const char* name;
    NavMeshBuildInput input;
    const char* expected;
  };
  NavMeshBuildInput floor;
  AddFloor(floor.geometry, Vector3(0), 10);
  std::vector<Case> cases;
  cases.push_back({"no geometry", NavMeshBuildInput{}, "no static geometry"});
  {
    NavMeshBuildInput input = floor;
    // First triangle and count: 10 and 5 name 10 to 14, while the last triangle is 11.
    input.geometry.convexSolids.push_back({10, 5});
    cases.push_back(
        {"solid beyond the triangles", input, "a solid names triangles 10 to 14, but there are 12"});
  }
  {
    NavMeshBuildInput input = floor;
    // The floor has 12 triangles with their own vertices, 36 together, so the last legal index is
    // 35.
    input.geometry.indices.back() = 999;
    cases.push_back({"index out of range", input, "index 35 is 999, but there are 36 vertices"});
  }
  {
    NavMeshBuildInput input = floor;
    input.geometry.indices.pop_back();
    cases.push_back({"indices not in threes", input, "not a multiple of 3"});
  }
  {
    NavMeshBuildInput input = floor;
    input.geometry.vertices[0].y = std::numeric_limits<float>::quiet_NaN();
    cases.push_back({"NaN vertex", input, "not a finite number"});
  }
  {
    NavMeshBuildInput input = floor;
    input.settings.agentRadius = -1;
    cases.push_back({"negative radius", input, "agentRadius is -1"});
  }
  {
    NavMeshBuildInput input = floor;
    input.settings.agentClimb = 3;
    cases.push_back({"climb above height", input, "agentClimb is 3, expected 0 to agentHeight"});
  }
  {
    NavMeshBuildInput input = floor;
    input.settings.cellSize = 0;
    cases.push_back({"zero cell size", input, "cellSize is 0"});
  }
  {
    NavMeshBuildInput input;
    AddFloor(input.geometry, Vector3(0), 1000);
    // 10,000 cells along each side, 100 million together.
    input.settings.cellSize = 0.1f;
    cases.push_back({"level too large for the cells", input, "raise cellSize"});
  }
  {
    NavMeshBuildInput input;
    AddBox(input.geometry, Vector3(0, 2, 0), Vector3(10, 4, 0.2f));  // a thin wall: no floor on it
    cases.push_back({"nothing to stand on", input, "no floor that an agent"});
  }
  {
    NavMeshBuildInput input;
    input.geometry.AddTriangle(Vector3(0, 0, 0), Vector3(0, 10, 10), Vector3(10, 0, 0));  // 45+ degrees
    input.settings.agentSlope = 30;
    cases.push_back({"floor too steep", input, "no floor that an agent"});
  }
  for (const Case& c : cases) {
    const Result<NavMeshData> result = BuildNavMeshData(c.input);
    EXPECT_FALSE(result) << c.name;
    EXPECT_NE(result.error().find(c.expected), std::string::npos) << c.name << ": " << result.error();
  }
}

TEST(NavMeshFromTileData, RefusesDataThatIsNotAMesh) {
  struct Case {
    std::vector<std::uint8_t> data;
    const char* expected;
  };
  // Too few bytes for a mesh come first; 4096 bytes are enough, so there the content is what is
  // refused.
  const Case cases[] = {
      {{}, "too short"},
      {std::vector<std::uint8_t>(4, 7), "too short"},
      {std::vector<std::uint8_t>(4096, 7), "not a navigation mesh"},
  };
  for (const Case& c : cases) {
    const Result<std::unique_ptr<NavMesh>> mesh = NavMesh::FromTileData(c.data);
    EXPECT_FALSE(mesh) << c.data.size() << " bytes";
    EXPECT_NE(mesh.error().find(c.expected), std::string::npos) << mesh.error();
  }
}

TEST(NavMeshBuildInputHash, ChangesWithEveryPartOfTheInput) {
  const NavMeshBuildInput base = PlatformsWithLink(true);
  // One change to a copy of the base in each. The cache files a mesh under this hash, so a part
  // left out of it would bring back a mesh of older input.
  std::vector<NavMeshBuildInput> variants(5, base);
  variants[0].geometry.vertices[3].x += 0.001f;
  variants[1].settings.agentRadius = 0.6f;
  variants[2].links[0].end.z += 0.5f;
  variants[3].links[0].biDirectional = false;
  variants[4].links.clear();
  EXPECT_EQ(base.Hash(), PlatformsWithLink(true).Hash());
  for (std::size_t i = 0; i < variants.size(); ++i) {
    EXPECT_NE(variants[i].Hash(), base.Hash()) << "variant " << i;
  }
}

}  // namespace
}  // namespace engine::testing
