#pragma once

#include <optional>
#include <string>

namespace engine {

// How Recast turns geometry into a walkable mesh. A plain value: NavMeshSource carries one in
// content, and it is part of what the mesh cache is keyed on.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;    // metres, > 0: walls and ledges are kept this far from the mesh
  float agentHeight = 2.0f;    // metres, > 0: free space needed above a floor
  float agentClimb = 0.4f;     // metres, 0..agentHeight: tallest step walked up or down
  float agentSlope = 45.0f;    // degrees, 0..89: steepest floor that is still walkable
  float cellSize = 0.2f;       // metres, 0.02..2: horizontal voxel size; smaller is finer and slower
  float cellHeight = 0.1f;     // metres, 0.01..1: vertical voxel size
  float minRegionArea = 2.0f;  // square metres, >= 0: walkable islands smaller than this are dropped

  // What is wrong with these values, in words naming the field; none when they can be built.
  [[nodiscard]] std::optional<std::string> Problem() const;

  friend bool operator==(const NavMeshBuildSettings&, const NavMeshBuildSettings&) = default;
};

}  // namespace engine
