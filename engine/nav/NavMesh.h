#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavPoint.h"

namespace engine {

struct NavMeshSegment {
  Vector3 from{0};
  Vector3 to{0};
};

// A built navigation mesh and the Detour query that searches it. Positions are world space, the
// same axes as the rest of the engine; Detour needs no conversion.
class NavMesh {
 public:
  static constexpr int kMaxPathPolygons = 256;  // longer searches end in a partial path
  static constexpr int kMaxQueryNodes = 2048;   // A* node pool of one search
  // How far from a point the mesh is searched when a point must be put on it (destinations,
  // path ends, agents placed): metres each way.
  static constexpr Vector3 kPlacementExtents{2.0f, 4.0f, 2.0f};

  // Takes a copy of tile data made by BuildNavMeshData (or read back from the cache); fails when
  // the data is not a sound tile (see CheckNavMeshTile) or Detour refuses it.
  static Result<std::unique_ptr<NavMesh>> FromTileData(std::span<const std::uint8_t> data);

  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The nearest mesh point within `maxDistance` metres of `source` (a sphere).
  bool NearestPoint(const Vector3& source, NavPoint& hit, float maxDistance) const;
  // Corners from the mesh point nearest `source` toward the one nearest `target`; false (and an
  // invalid path) when either is off the mesh.
  bool PlanPath(const Vector3& source, const Vector3& target, NavMeshPath& path) const;
  // The polygon nearest `point` within `halfExtents`, and the point on it; 0 when none.
  dtPolyRef FindNearest(const Vector3& point, const Vector3& halfExtents, Vector3& nearest) const;

  // For the debug view: every edge of the mesh's triangles, and each link as one segment.
  [[nodiscard]] std::vector<NavMeshSegment> TriangleEdges() const;
  [[nodiscard]] std::vector<NavMeshSegment> LinkSegments() const;
  [[nodiscard]] int polygonCount() const;
  // The links (by the user id they were declared with) whose two ends both reached walkable floor;
  // Detour quietly drops the rest, or keeps them unusable.
  [[nodiscard]] std::vector<unsigned int> ConnectedLinks() const;

  [[nodiscard]] dtNavMesh& detour() const { return *mesh_; }
  [[nodiscard]] dtNavMeshQuery& query() const { return *query_; }
  [[nodiscard]] const dtQueryFilter& filter() const { return filter_; }

 private:
  NavMesh();
  template <class Visit>
  void ForEachPolygon(const Visit& visit) const;

  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh_;
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
  dtQueryFilter filter_;
};

}  // namespace engine
