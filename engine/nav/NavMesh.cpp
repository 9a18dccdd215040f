/*
 * Wraps one Detour mesh and its query. FromTileData is the one way in: it checks the bytes, gives
 * Detour a private copy and readies the query. Searches then go through FindNearest, which puts a
 * point on the mesh and yields the polygon that PlanPath and NearestPoint work from; a zero
 * polygon means nothing was found. The debug and counting methods read the tiles directly, where
 * walkable polygons and links share one polygon array and are told apart by type.
 */
#include "engine/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourStatus.h>

#include <array>
#include <cstring>
#include <limits>

#include "engine/nav/NavMeshTileCheck.h"

namespace engine {
namespace {

// Detour takes points as three consecutive floats, so this relies on x, y and z lying side by
// side; the overload below lets Detour write its result straight into a vector.
const float* Raw(const Vector3& v) {
  return &v.x;
}
float* Raw(Vector3& v) {
  return &v.x;
}
Vector3 ToVector(const float* p) {
  return {p[0], p[1], p[2]};
}

// A Detour status combines a failure bit with detail bits, so each cause is tested by mask rather
// than by equality.
std::string StatusText(dtStatus status) {
  if (status & DT_WRONG_MAGIC) {
    return "the data is not a navigation mesh";
  }
  if (status & DT_WRONG_VERSION) {
    return "the data was made by another version of Detour";
  }
  if (status & DT_OUT_OF_MEMORY) {
    return "out of memory";
  }
  return "Detour refused the data";
}

}  // namespace

// Either allocation can give null; FromTileData checks both before anything uses them.
NavMesh::NavMesh()
    : mesh_(dtAllocNavMesh(), dtFreeNavMesh), query_(dtAllocNavMeshQuery(), dtFreeNavMeshQuery) {}

NavMesh::~NavMesh() = default;

Result<std::unique_ptr<NavMesh>> NavMesh::FromTileData(std::span<const std::uint8_t> data) {
  // The constructor is private, which rules out std::make_unique here.
  std::unique_ptr<NavMesh> navMesh(new NavMesh());
  if (!navMesh->mesh_ || !navMesh->query_) {
    return Failure{"out of memory"};
  }
  if (const auto problem = CheckNavMeshTile(data)) {
    return Failure{*problem};
  }
  // Detour keeps the tile's memory and frees it with the mesh.
  auto* copy = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
  if (!copy) {
    return Failure{"out of memory"};
  }
  std::memcpy(copy, data.data(), data.size());
  // The flag passes ownership of the copy to the mesh only when init succeeds, so the failure
  // branch frees it. Once past this point the mesh releases it, even if the query setup below
  // fails.
  const dtStatus status = navMesh->mesh_->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA);
  if (dtStatusFailed(status)) {
    dtFree(copy);
    return Failure{StatusText(status)};
  }
  if (dtStatusFailed(navMesh->query_->init(navMesh->mesh_.get(), kMaxQueryNodes))) {
    return Failure{"the path query could not be set up"};
  }
  return navMesh;
}

dtPolyRef NavMesh::FindNearest(const Vector3& point, const Vector3& halfExtents, Vector3& nearest) const {
  dtPolyRef ref = 0;
  // Preset so that the caller has a defined point even when no polygon lies in the box.
  nearest = point;
  if (dtStatusFailed(query_->findNearestPoly(Raw(point), Raw(halfExtents), &filter_, &ref, Raw(nearest)))) {
    return 0;
  }
  return ref;
}

bool NavMesh::NearestPoint(const Vector3& source, NavPoint& hit, float maxDistance) const {
  hit = NavPoint{source, std::numeric_limits<float>::infinity(), false};
  // Written as a negation so that NaN is turned away along with negative distances.
  if (!(maxDistance >= 0)) {
    return false;
  }
  Vector3 nearest;
  if (FindNearest(source, Vector3(maxDistance), nearest) == 0) {
    return false;
  }
  // The search box reaches further than the sphere asked for along its diagonals.
  const float distance = glm::distance(source, nearest);
  // With maxDistance 2, a corner of the box is about 3.46 metres away, so a hit there is refused.
  if (distance > maxDistance) {
    return false;
  }
  hit = NavPoint{nearest, distance, true};
  return true;
}

bool NavMesh::PlanPath(const Vector3& source, const Vector3& target, NavMeshPath& path) const {
  // Cleared first, so each early return leaves no corners of an earlier path behind.
  path.Clear();
  Vector3 start;
  Vector3 end;
  const dtPolyRef startRef = FindNearest(source, kPlacementExtents, start);
  const dtPolyRef endRef = FindNearest(target, kPlacementExtents, end);
  if (startRef == 0 || endRef == 0) {
    return false;
  }
  std::array<dtPolyRef, kMaxPathPolygons> polygons{};
  int polygonCount = 0;
  query_->findPath(startRef, endRef, Raw(start), Raw(end), &filter_, polygons.data(), &polygonCount,
                   kMaxPathPolygons);
  if (polygonCount == 0) {
    return false;
  }
  const dtPolyRef last = polygons[static_cast<std::size_t>(polygonCount - 1)];
  const bool complete = last == endRef;
  // When the target was not reached, the polygon list stops short of it. The end point must then
  // move onto the last polygon, because the corner search needs an end that lies inside the list
  // it is given.
  if (!complete) {
    query_->closestPointOnPoly(last, Raw(target), Raw(end), nullptr);
  }
  std::array<float, kMaxPathPolygons * 3> corners{};
  int cornerCount = 0;
  query_->findStraightPath(Raw(start), Raw(end), polygons.data(), polygonCount, corners.data(), nullptr,
                           nullptr, &cornerCount, kMaxPathPolygons);
  path.corners.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) {
    path.corners.push_back(ToVector(&corners[static_cast<std::size_t>(i) * 3]));
  }
  path.status = complete ? PathStatus::Complete : PathStatus::Partial;
  return true;
}

template <class Visit>
void NavMesh::ForEachPolygon(const Visit& visit) const {
  // The const reference picks Detour's public getTile; the non-const overload is private.
  const dtNavMesh& mesh = *mesh_;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    // The tile array has a fixed number of slots, and one without a header holds no tile.
    if (!tile || !tile->header) {
      continue;
    }
    for (int p = 0; p < tile->header->polyCount; ++p) {
      visit(*tile, p);
    }
  }
}

std::vector<NavMeshSegment> NavMesh::TriangleEdges() const {
  std::vector<NavMeshSegment> edges;
  ForEachPolygon([&](const dtMeshTile& tile, int p) {
    const dtPoly& poly = tile.polys[p];
    // Links have no entry in detailMeshes, so they must be left out before it is indexed.
    if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
      return;
    }
    const dtPolyDetail& detail = tile.detailMeshes[p];
    const auto corner = [&](unsigned char index) {
      // Detail triangles number the polygon's own corners first, then the extra detail vertices.
      // With vertCount 5 and vertBase 10, index 3 is the polygon's fourth corner and index 6 is
      // detail vertex 11.
      if (index < poly.vertCount) {
        return ToVector(&tile.verts[poly.verts[index] * 3]);
      }
      return ToVector(&tile.detailVerts[(detail.vertBase + index - poly.vertCount) * 3]);
    };
    for (int i = 0; i < detail.triCount; ++i) {
      // Each triangle takes four bytes: three corner indices and one of edge flags, hence the
      // stride.
      const unsigned char* triangle = &tile.detailTris[(detail.triBase + static_cast<unsigned>(i)) * 4];
      for (int k = 0; k < 3; ++k) {
        edges.push_back({corner(triangle[k]), corner(triangle[(k + 1) % 3])});
      }
    }
  });
  return edges;
}

std::vector<NavMeshSegment> NavMesh::LinkSegments() const {
  std::vector<NavMeshSegment> links;
  ForEachPolygon([&](const dtMeshTile& tile, int p) {
    const dtPoly& poly = tile.polys[p];
    if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
      links.push_back({ToVector(&tile.verts[poly.verts[0] * 3]), ToVector(&tile.verts[poly.verts[1] * 3])});
    }
  });
  return links;
}

std::vector<unsigned int> NavMesh::ConnectedLinks() const {
  // Detour joins a link's start to the floor with an edge-0 link and its end with an edge-1 link.
  constexpr unsigned char kStartEdge = 0;
  constexpr unsigned char kEndEdge = 1;
  std::vector<unsigned int> connected;
  const dtNavMesh& mesh = *mesh_;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) {
      continue;
    }
    for (int i = 0; i < tile->header->offMeshConCount; ++i) {
      const dtOffMeshConnection& connection = tile->offMeshCons[i];
      const dtPoly& poly = tile->polys[connection.poly];
      bool start = false;
      bool end = false;
      // Walks the chain of joins that belong to the link's own polygon; a link with just its start
      // joined leaves `end` false and is not reported.
      for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
        start = start || tile->links[k].edge == kStartEdge;
        end = end || tile->links[k].edge == kEndEdge;
      }
      if (start && end) {
        connected.push_back(connection.userId);
      }
    }
  }
  return connected;
}

int NavMesh::polygonCount() const {
  int count = 0;
  // Links are polygons too, so they are left out of the count by type.
  ForEachPolygon(
      [&](const dtMeshTile& tile, int p) { count += tile.polys[p].getType() == DT_POLYTYPE_GROUND ? 1 : 0; });
  return count;
}

}  // namespace engine
