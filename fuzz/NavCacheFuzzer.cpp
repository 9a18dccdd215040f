// Any bytes as a navigation cache file, and as the tile inside one: the checksum keeps most
// mutations from reaching the tile, so the tile is also given to the mesh directly. A tile that
// passes its check must then answer queries without reading outside itself.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"

namespace {

// The size of the cache file's own header, which the seeds (real cache files) start with.
constexpr std::size_t kCacheHeaderBytes = 32;

void Query(const engine::NavMesh& mesh) {
  engine::NavMeshPath path;
  static_cast<void>(mesh.PlanPath({-5, 0, -5}, {5, 0, 5}, path));
  engine::NavPoint hit;
  static_cast<void>(mesh.NearestPoint({0, 0, 0}, hit, 10));
  static_cast<void>(mesh.TriangleEdges());
  static_cast<void>(mesh.LinkSegments());
  static_cast<void>(mesh.ConnectedLinks());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::uint64_t key = 0;
  if (size >= 16) {
    std::memcpy(&key, data + 8, sizeof key);
  }
  static_cast<void>(engine::NavMeshCache::Decode(bytes, key, "fuzz.navmesh"));

  const std::size_t skip = bytes.starts_with("VNAV") && size >= kCacheHeaderBytes ? kCacheHeaderBytes : 0;
  const std::vector<std::uint8_t> tile(data + skip, data + size);
  if (const auto mesh = engine::NavMesh::FromTileData(tile)) {
    Query(**mesh);
  }
  return 0;
}
