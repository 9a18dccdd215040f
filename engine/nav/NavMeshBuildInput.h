#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

// A hand-made connection between two points of the mesh that walking alone cannot join (a gap, a
// ledge). Both ends must lie within agentClimb above or below walkable floor.
struct NavMeshLinkDeclaration {
  Vector3 start{0};
  Vector3 end{0};
  bool biDirectional = true;
};

// Everything a navigation mesh is built from; equal inputs give equal meshes, so its hash names
// the mesh in the cache.
struct NavMeshBuildInput {
  NavMeshGeometry geometry;
  NavMeshBuildSettings settings;
  std::vector<NavMeshLinkDeclaration> links;

  // Covers every value above and the format of the built data.
  [[nodiscard]] std::uint64_t Hash() const;
};

}  // namespace engine
