/*
 * Collects triangles and recognises batches that form a convex solid. A caller notes the triangle
 * count, appends one shape, then calls MarkIfConvexSolid with that count, so the range covers that
 * shape alone.
 */
#include "engine/nav/NavMeshGeometry.h"

#include <algorithm>

namespace engine {
namespace {

// Metres a vertex may stand in front of a face and still count as behind it (tessellation noise).
constexpr float kConvexTolerance = 1e-3f;

}  // namespace

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
  // Read before the insert: with four vertices present the new indices are 4, 5 and 6. Vertices
  // are not shared between triangles.
  const int first = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {first, first + 1, first + 2});
}

bool NavMeshGeometry::MarkIfConvexSolid(int firstTriangle) {
  const int count = static_cast<int>(triangleCount()) - firstTriangle;
  // Four triangles, a tetrahedron, are the fewest that can enclose a volume.
  if (firstTriangle < 0 || count < 4 || count > kMaxSolidTriangles) {
    return false;
  }
  const auto begin = indices.begin() + firstTriangle * 3;
  const int lowest = *std::min_element(begin, indices.end());
  const int highest = *std::max_element(begin, indices.end());
  for (int t = firstTriangle; t < firstTriangle + count; ++t) {
    const Vector3& a = vertices[static_cast<std::size_t>(indices[static_cast<std::size_t>(t) * 3])];
    const Vector3& b = vertices[static_cast<std::size_t>(indices[static_cast<std::size_t>(t) * 3 + 1])];
    const Vector3& c = vertices[static_cast<std::size_t>(indices[static_cast<std::size_t>(t) * 3 + 2])];
    const Vector3 normal = glm::cross(b - a, c - a);
    const float area = glm::length(normal);
    if (area <= 0) {
      continue;  // degenerate: says nothing about the shape
    }
    // Tests the whole index range, so vertices of the batch must lie together in `vertices`. The
    // normal is not unit length; scaling the tolerance by its length avoids a division. With
    // length 2, a vertex 0.003 in front gives 0.006 > 0.002 and fails.
    for (int v = lowest; v <= highest; ++v) {
      if (glm::dot(normal, vertices[static_cast<std::size_t>(v)] - a) > kConvexTolerance * area) {
        return false;
      }
    }
  }
  convexSolids.push_back({firstTriangle, count});
  return true;
}

}  // namespace engine
