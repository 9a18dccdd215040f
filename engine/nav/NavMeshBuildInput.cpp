#include "engine/nav/NavMeshBuildInput.h"

#include <cstring>
#include <span>

#include <DetourNavMesh.h>

namespace engine {
namespace {

// FNV-1a over the bytes of each value: cheap, stable across runs, and the cache only needs
// accidental collisions to be unlikely.
class InputHasher {
 public:
  void Bytes(std::span<const std::byte> bytes) {
    for (std::byte b : bytes) {
      state_ = (state_ ^ static_cast<std::uint64_t>(b)) * 0x100000001b3ull;
    }
  }
  template <class T>
  void Value(const T& value) {
    Bytes(std::as_bytes(std::span<const T>(&value, 1)));
  }
  template <class T>
  void Values(const std::vector<T>& values) {
    Value(values.size());
    Bytes(std::as_bytes(std::span<const T>(values)));
  }
  [[nodiscard]] std::uint64_t result() const { return state_; }

 private:
  std::uint64_t state_ = 0xcbf29ce484222325ull;
};

// Raise when the builder's output changes for the same input, so that old cache files are not used.
constexpr std::uint32_t kBuilderRevision = 1;

}  // namespace

std::uint64_t NavMeshBuildInput::Hash() const {
  InputHasher hasher;
  hasher.Value(kBuilderRevision);
  hasher.Value(static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
  hasher.Values(geometry.vertices);
  hasher.Values(geometry.indices);
  hasher.Value(geometry.convexSolids.size());
  for (const NavMeshGeometry::SolidRange& solid : geometry.convexSolids) {
    hasher.Value(solid.firstTriangle);
    hasher.Value(solid.triangleCount);
  }
  for (float value : {settings.agentRadius, settings.agentHeight, settings.agentClimb, settings.agentSlope,
                      settings.cellSize, settings.cellHeight, settings.minRegionArea}) {
    hasher.Value(value);
  }
  hasher.Value(links.size());
  for (const NavMeshLinkDeclaration& link : links) {
    hasher.Value(link.start);
    hasher.Value(link.end);
    hasher.Value(link.biDirectional);
  }
  return hasher.result();
}

}  // namespace engine
