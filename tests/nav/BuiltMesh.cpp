/*
 * Builds navigation mesh data from the input and loads a NavMesh from it; if either step fails,
 * the running test fails with the error text and gets null.
 */
#include "tests/nav/BuiltMesh.h"

#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine::testing {

std::unique_ptr<NavMesh> BuildMesh(const NavMeshBuildInput& input) {
  const Result<NavMeshData> built = BuildNavMeshData(input);
  EXPECT_TRUE(built) << built.error();
  if (!built) {
    return nullptr;
  }
  Result<std::unique_ptr<NavMesh>> mesh = NavMesh::FromTileData(built->tileData);
  EXPECT_TRUE(mesh) << mesh.error();
  return mesh ? std::move(mesh).value() : nullptr;
}

}  // namespace engine::testing
