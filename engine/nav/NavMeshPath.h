#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathStatus {
  Complete,  // ends at the destination
  Partial,   // the destination cannot be reached; ends at the nearest reachable point
  NoPath,    // there is no path at all
};

// A path across the mesh as the corners an agent walks through, start and end included.
struct NavMeshPath {
  std::vector<Vector3> corners;
  PathStatus status = PathStatus::NoPath;

  // Metres along the corners.
  [[nodiscard]] float Length() const;
  void Clear() {
    corners.clear();
    status = PathStatus::NoPath;
  }
};

}  // namespace engine
