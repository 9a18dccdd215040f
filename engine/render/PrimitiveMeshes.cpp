/*
 * Builds the box, sphere, capsule, cylinder and plane, and picks coarser versions of the round
 * ones when they are small on screen. Each builder maps (u, v) to a vertex, AddGrid joins the
 * samples into quads, and Finished adds the name and bounds. Get shares one copy of each shape,
 * and RoundShapes sets these beside versions with fewer segments. WithinPixels knows a shared mesh
 * by its address, so a copy or a freshly built sphere comes back unchanged.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Appends the triangle (a, b, c) of existing vertices, wound so that it faces along the average
// of their normals.
void AddIndexedTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const MeshVertex& va = mesh.vertices[a];
  const MeshVertex& vb = mesh.vertices[b];
  const MeshVertex& vc = mesh.vertices[c];
  // The cross product points to the side from which a, b, c run counter-clockwise. If that is
  // against the normals, swapping b and c turns the triangle round, so builders need not care
  // which way u and v run.
  const Vector3 facing = glm::cross(vb.position - va.position, vc.position - va.position);
  if (glm::dot(facing, va.normal + vb.normal + vc.normal) < 0) {
    std::swap(b, c);
  }
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A grid of (columns + 1) x (rows + 1) vertices from `place(u, v)`, u and v in 0..1, as quads.
template <class Place>
void AddGrid(Mesh& mesh, int columns, int rows, const Place& place) {
  // The mesh may already hold other grids, as the box does from its second face on, so indices
  // start from here.
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  // Both ends are included: on a round shape the last column repeats the first one's positions but
  // with u = 1, so the texture does not run backwards across the seam.
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) {
      mesh.vertices.push_back(place(static_cast<float>(column) / static_cast<float>(columns),
                                    static_cast<float>(row) / static_cast<float>(rows)));
    }
  }
  const auto stride = static_cast<std::uint32_t>(columns + 1);
  for (std::uint32_t row = 0; row < static_cast<std::uint32_t>(rows); ++row) {
    for (std::uint32_t column = 0; column < static_cast<std::uint32_t>(columns); ++column) {
      // With one column and one row the stride is 2, and the quad of vertices 0 to 3 becomes
      // triangles (0, 1, 2) and (1, 3, 2).
      const std::uint32_t i = first + row * stride + column;
      AddIndexedTriangle(mesh, i, i + 1, i + stride);
      AddIndexedTriangle(mesh, i + 1, i + stride + 1, i + stride);
    }
  }
}

// Unit vector in the horizontal plane at the fraction u of a full turn: 0 gives +Z, 0.25 gives +X.
Vector3 Around(float u) {
  return {std::sin(u * kTau), 0, std::cos(u * kTau)};
}

// Adds a flat fan around a centre vertex. `facing` is 1 or -1 and becomes the normal's y, which
// also settles the winding in AddIndexedTriangle. The first rim point is repeated at the end, so
// with 24 segments the last triangle uses centre + 24 and centre + 25, both of which exist.
void AddDisc(Mesh& mesh, int segments, float y, float radius, float facing) {
  const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
  const Vector3 normal(0, facing, 0);
  mesh.vertices.push_back({Vector3(0, y, 0), normal, Vector2(0.5f)});
  for (int i = 0; i <= segments; ++i) {
    const Vector3 rim = Around(static_cast<float>(i) / static_cast<float>(segments));
    mesh.vertices.push_back({Vector3(rim.x * radius, y, rim.z * radius), normal,
                             Vector2(0.5f + rim.x * 0.5f, 0.5f + rim.z * 0.5f)});
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
    AddIndexedTriangle(mesh, centre, centre + 1 + i, centre + 2 + i);
  }
}

// Call this after the last vertex is added, since the bounds are worked out here.
Mesh Finished(Mesh mesh, const char* name) {
  mesh.name = name;
  mesh.RecalculateBounds();
  return mesh;
}

// A round built-in shape whole and with a half and a quarter of its segments, as Get() shares them.
struct RoundVersions {
  std::array<std::shared_ptr<const Mesh>, 3> meshes;
  std::array<int, 3> segments;
};

template <class Make>
RoundVersions VersionsOf(PrimitiveShape shape, int segments, const Make& make) {
  // Entry 0 has to be the very mesh Get() hands out, because WithinPixels compares addresses. The
  // others are built here: 32 segments give 16 and 8, 24 give 12 and 6.
  return {{PrimitiveMeshes::Get(shape), std::make_shared<const Mesh>(make(segments / 2)),
           std::make_shared<const Mesh>(make(segments / 4))},
          {segments, segments / 2, segments / 4}};
}

// The lambdas thin the rings along with the segments: a sphere of 8 segments gets 4 rings, a
// capsule of 6 gets 2 in each cap. All are built at the first call.
const std::array<RoundVersions, 3>& RoundShapes() {
  static const std::array<RoundVersions, 3> shapes{
      VersionsOf(PrimitiveShape::Sphere, PrimitiveMeshes::kSphereSegments,
                 [](int segments) { return PrimitiveMeshes::Sphere(segments, segments / 2); }),
      VersionsOf(PrimitiveShape::Capsule, PrimitiveMeshes::kCapsuleSegments,
                 [](int segments) { return PrimitiveMeshes::Capsule(segments, segments / 3); }),
      VersionsOf(PrimitiveShape::Cylinder, PrimitiveMeshes::kCylinderSegments,
                 [](int segments) { return PrimitiveMeshes::Cylinder(segments); })};
  return shapes;
}

}  // namespace

std::shared_ptr<const Mesh> PrimitiveMeshes::Get(PrimitiveShape shape) {
  // The shape's enum value is the index, so this order must follow PrimitiveShape.
  static const std::array<std::shared_ptr<const Mesh>, 5> meshes{
      std::make_shared<const Mesh>(Box()), std::make_shared<const Mesh>(Sphere()),
      std::make_shared<const Mesh>(Capsule()), std::make_shared<const Mesh>(Cylinder()),
      std::make_shared<const Mesh>(Plane())};
  return meshes[static_cast<std::size_t>(shape)];
}

const Mesh& PrimitiveMeshes::WithinPixels(const Mesh& mesh, float pixelsPerUnit, float tolerancePixels) {
  constexpr float kRadius = 0.5f;  // of every round shape
  const auto shape =
      std::find_if(RoundShapes().begin(), RoundShapes().end(),
                   [&mesh](const RoundVersions& versions) { return versions.meshes[0].get() == &mesh; });
  if (shape == RoundShapes().end()) {
    return mesh;
  }
  const float radiusPixels = kRadius * pixelsPerUnit;
  // Tries the coarsest version first and falls back to the whole mesh. At 20 pixels per unit the
  // radius is 10 pixels, and 8 segments cut about 0.76 pixels inside the circle, which a tolerance
  // of 1 accepts. At 40 that doubles to 1.52, so 16 segments are taken, with a depth of about
  // 0.38.
  for (std::size_t version = shape->meshes.size() - 1; version > 0; --version) {
    // How far inside the circle the chord between two neighbouring segments' vertices runs.
    const float chordDepth =
        radiusPixels *
        (1 - std::cos(std::numbers::pi_v<float> / static_cast<float>(shape->segments[version])));
    if (chordDepth <= tolerancePixels) {
      return *shape->meshes[version];
    }
  }
  return mesh;
}

Mesh PrimitiveMeshes::Box() {
  Mesh mesh;
  const std::array<Vector3, 6> normals{Vector3(1, 0, 0),  Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                       Vector3(0, -1, 0), Vector3(0, 0, 1),  Vector3(0, 0, -1)};
  for (const Vector3& normal : normals) {
    // Two axes spanning the face, so the picture stands upright on the side faces.
    const Vector3 up = std::abs(normal.y) > 0.5f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    // Points right as seen from outside: for the +Z face, up is +Y and this gives +X.
    const Vector3 across = glm::cross(up, normal);
    // Every face gets four vertices of its own, so its normal stays flat up to the edges.
    AddGrid(mesh, 1, 1, [&](float u, float v) {
      return MeshVertex{normal * 0.5f + across * (u - 0.5f) + up * (v - 0.5f), normal, Vector2(u, v)};
    });
  }
  return Finished(std::move(mesh), "Box");
}

Mesh PrimitiveMeshes::Sphere(int segments, int rings) {
  Mesh mesh;
  AddGrid(mesh, segments, rings, [](float u, float v) {
    // v runs from the bottom pole at 0 to the top pole at 1, with the equator at 0.5.
    const float latitude = (v - 0.5f) * std::numbers::pi_v<float>;
    const Vector3 rim = Around(u);
    const Vector3 normal(rim.x * std::cos(latitude), std::sin(latitude), rim.z * std::cos(latitude));
    return MeshVertex{normal * 0.5f, normal, Vector2(u, v)};
  });
  return Finished(std::move(mesh), "Sphere");
}

Mesh PrimitiveMeshes::Capsule(int segments, int capRings) {
  constexpr float kRadius = 0.5f;
  constexpr float kHalfCylinder = 0.5f;  // total height 2 = 2 * (half cylinder + radius)
  Mesh mesh;
  for (const float side : {1.0f, -1.0f}) {
    AddGrid(mesh, segments, capRings, [&](float u, float v) {
      // v = 0 is the rim where the cap meets the cylinder and v = 1 the pole, so the upper cap
      // runs from y = 0.5 to y = 1 and the lower one mirrors it.
      const float latitude = v * std::numbers::pi_v<float> * 0.5f * side;
      const Vector3 rim = Around(u);
      const Vector3 normal(rim.x * std::cos(latitude), std::sin(latitude), rim.z * std::cos(latitude));
      return MeshVertex{normal * kRadius + Vector3(0, kHalfCylinder * side, 0), normal,
                        Vector2(u, 0.5f + v * 0.5f * side)};
    });
  }
  AddGrid(mesh, segments, 1, [&](float u, float v) {
    const Vector3 rim = Around(u);
    // Runs from y = -0.5 to 0.5, where the caps begin. The normals there are level on both parts,
    // so the shading shows no crease.
    return MeshVertex{rim * kRadius + Vector3(0, (v - 0.5f) * 2 * kHalfCylinder, 0), rim,
                      Vector2(u, 0.25f + v * 0.5f)};
  });
  return Finished(std::move(mesh), "Capsule");
}

Mesh PrimitiveMeshes::Cylinder(int segments) {
  constexpr float kRadius = 0.5f;
  Mesh mesh;
  AddGrid(mesh, segments, 1, [](float u, float v) {
    const Vector3 rim = Around(u);
    return MeshVertex{rim * kRadius + Vector3(0, v * 2 - 1, 0), rim, Vector2(u, v)};
  });
  // The ends have their own rim vertices, as their normals differ from the side's; sharing them
  // would round off the edge.
  AddDisc(mesh, segments, 1, kRadius, 1);
  AddDisc(mesh, segments, -1, kRadius, -1);
  return Finished(std::move(mesh), "Cylinder");
}

Mesh PrimitiveMeshes::Plane(int cells) {
  Mesh mesh;
  // The size stays 10 m whatever `cells` is, which must be at least 1 because AddGrid divides by
  // it. Ten cells give 1 m quads.
  AddGrid(mesh, cells, cells, [](float u, float v) {
    return MeshVertex{Vector3((u - 0.5f) * 10, 0, (v - 0.5f) * 10), Vector3(0, 1, 0), Vector2(u, v)};
  });
  return Finished(std::move(mesh), "Plane");
}

}  // namespace engine
