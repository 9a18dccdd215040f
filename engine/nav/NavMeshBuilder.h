#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Result.h"
#include "engine/nav/NavMeshBuildInput.h"

namespace engine {

// What a build makes: Detour tile data ready for NavMesh.
struct NavMeshData {
  std::vector<std::uint8_t> tileData;
  int polygonCount = 0;
};

// Runs the Recast pipeline (voxelise, filter, erode, partition into regions, trace contours,
// polygonise, add height detail) over the input as one tile, then packs it for Detour with the
// input's links. Never throws; bad input comes back as a failure saying what to change.
Result<NavMeshData> BuildNavMeshData(const NavMeshBuildInput& input);

}  // namespace engine
