/*
 * Makes the triangle geometry the navigation tests build meshes from. Everything comes down to
 * AddBoxSurface, which appends twelve triangles per box; AddBox also marks them as a solid, and
 * the floors, wall and platforms are such boxes.
 */
#include "tests/nav/NavTestGeometry.h"

#include <array>

namespace engine::testing {

void AddBox(NavMeshGeometry& geometry, const Vector3& center, const Vector3& size) {
  // Taken before the box is added, so that it is the index of the box's first triangle: 12 when
  // one box is there already.
  const auto first = static_cast<int>(geometry.triangleCount());
  AddBoxSurface(geometry, center, size);
  geometry.MarkIfConvexSolid(first);
}

void AddBoxSurface(NavMeshGeometry& geometry, const Vector3& center, const Vector3& size) {
  const Vector3 h = size * 0.5f;
  const std::array<Vector3, 8> corners{{
      center + Vector3(-h.x, -h.y, -h.z),
      center + Vector3(h.x, -h.y, -h.z),
      center + Vector3(h.x, -h.y, h.z),
      center + Vector3(-h.x, -h.y, h.z),
      center + Vector3(-h.x, h.y, -h.z),
      center + Vector3(h.x, h.y, -h.z),
      center + Vector3(h.x, h.y, h.z),
      center + Vector3(-h.x, h.y, h.z),
  }};
  // Corners of each face in the order that makes (b - a) x (c - a) point out of the box.
  static constexpr std::array<std::array<std::size_t, 4>, 6> kFaces{{
      {4, 7, 6, 5},
      {0, 1, 2, 3},
      {0, 4, 5, 1},
      {3, 2, 6, 7},
      {0, 3, 7, 4},
      {1, 5, 6, 2},
  }};
  // Each face is split along the diagonal from its first to its third corner, {4, 7, 6, 5} into
  // 4-7-6 and 4-6-5, so both halves keep the outward order.
  for (const auto& face : kFaces) {
    geometry.AddTriangle(corners[face[0]], corners[face[1]], corners[face[2]]);
    geometry.AddTriangle(corners[face[0]], corners[face[2]], corners[face[3]]);
  }
}

void AddFloor(NavMeshGeometry& geometry, const Vector3& center, float size) {
  AddBox(geometry, center - Vector3(0, 0.25f, 0), Vector3(size, 0.5f, size));
}

NavMeshBuildInput FloorWithWall() {
  NavMeshBuildInput input;
  AddFloor(input.geometry, Vector3(0), 20);
  // 16 m centred on x = -2 gives x from -10 to 6; 3 m centred on y = 1.5 stands on the floor.
  AddBox(input.geometry, Vector3(-2, 1.5f, 0), Vector3(16, 3, 0.5f));
  return input;
}

NavMeshBuildInput PlatformsWithLink(bool biDirectional) {
  NavMeshBuildInput input;
  AddFloor(input.geometry, Vector3(0, 0, -6), 8);
  AddFloor(input.geometry, Vector3(0, 0, 6), 8);
  // Each end lies 0.2 m inside its platform's edge.
  input.links.push_back({Vector3(0, 0, -2.2f), Vector3(0, 0, 2.2f), biDirectional});
  return input;
}

}  // namespace engine::testing
