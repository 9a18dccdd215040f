#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuildInput.h"

namespace engine {

// The outcome of a build: Detour tile data ready for NavMesh, or what went wrong in words.
struct NavMeshBuildResult {
  std::vector<std::uint8_t> tileData;
  int polygonCount = 0;
  std::string error;

  [[nodiscard]] bool ok() const { return error.empty(); }
};

// Runs the Recast pipeline (voxelise, filter, erode, partition into regions, trace contours,
// polygonise, add height detail) over the input as one tile, then packs it for Detour with the
// input's links. Never throws; bad input comes back as an error.
[[nodiscard]] NavMeshBuildResult BuildNavMeshData(const NavMeshBuildInput& input);

}  // namespace engine
