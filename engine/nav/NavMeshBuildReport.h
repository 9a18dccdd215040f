#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// What the last build of the navigation mesh did, for logs, tools and tests.
struct NavMeshBuildReport {
  bool built = false;      // a mesh is in use
  bool fromCache = false;  // it was read from the cache rather than built
  std::uint64_t inputHash = 0;
  std::filesystem::path cacheFile;
  std::size_t triangleCount = 0;  // input triangles
  int polygonCount = 0;           // walkable polygons of the mesh
  int linkCount = 0;
  double milliseconds = 0;  // building or loading, not counting geometry collection
  std::string error;        // why no mesh was made
};

}  // namespace engine
