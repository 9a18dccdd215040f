#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Triangles in world space that a navigation mesh is built on. A triangle is walkable when
// (b - a) x (c - a) points up, the usual outward winding of a solid's faces.
struct NavMeshGeometry {
  // Triangles [first, first + count) that enclose one convex solid (a box, a sphere, a capsule).
  // The builder fills such solids in: voxelising only surfaces would leave a hollow inside a thick
  // block whose hidden floor could be walked on.
  struct SolidRange {
    int firstTriangle = 0;
    int triangleCount = 0;
  };

  std::vector<Vector3> vertices;
  std::vector<int> indices;  // three per triangle, into vertices
  std::vector<SolidRange> convexSolids;

  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
  // Records the triangles from `firstTriangle` to the end as a convex solid when every vertex of
  // them lies on or behind each of their faces; true when it did. Batches of more than
  // kMaxSolidTriangles are taken as open surfaces without checking.
  bool MarkIfConvexSolid(int firstTriangle);

  static constexpr int kMaxSolidTriangles = 512;

  [[nodiscard]] std::size_t triangleCount() const { return indices.size() / 3; }
  [[nodiscard]] bool empty() const { return indices.empty(); }
};

}  // namespace engine
