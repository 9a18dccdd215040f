/*
 * Appends coarse surfaces of boxes, spheres and capsules to vertex and index lists the caller
 * owns. A box is written face by face. A capsule starts as a pole-to-pole profile made of two
 * caps, which is then revolved around the chosen axis, and a sphere is a capsule with no straight
 * part. Revolved triangles pass through one helper that settles their winding.
 */
#include "engine/physics/ShapeTriangles.h"

#include <cmath>
#include <numbers>

namespace engine::shape_triangles {
namespace {

constexpr int kSegments = 8;  // around the axis
constexpr int kCapRings = 3;  // from a pole to the equator

struct ProfilePoint {
  float radius;  // distance from the axis
  float height;  // along the axis
};

// Pushes a triangle turned outward: the shape is convex around its origin, so the outward side
// of a face is the one facing away from the origin.
void AddTriangle(const std::vector<Vector3>& vertices, int a, int b, int c, std::vector<int>& indices) {
  const Vector3& pa = vertices[static_cast<std::size_t>(a)];
  const Vector3& pb = vertices[static_cast<std::size_t>(b)];
  const Vector3& pc = vertices[static_cast<std::size_t>(c)];
  const Vector3 normal = glm::cross(pb - pa, pc - pa);
  // The corner sum is three times the centroid; only its sign against the normal counts, so it is
  // not divided. Swapping two corners reverses the normal.
  if (glm::dot(normal, pa + pb + pc) < 0) {
    std::swap(b, c);
  }
  indices.insert(indices.end(), {a, b, c});
}

// Placing the profile along x or z swaps two coordinates of the y case, which mirrors the shape
// and reverses its winding; AddTriangle puts that right.
Vector3 OnAxis(float radial0, float along, float radial1, int axis) {
  switch (axis) {
    case 0:
      return {along, radial0, radial1};
    case 2:
      return {radial0, radial1, along};
    default:
      return {radial0, along, radial1};
  }
}

// Revolves a profile running from one pole to the other around `axis`.
void AppendRevolved(const std::vector<ProfilePoint>& profile, int axis, std::vector<Vector3>& vertices,
                    std::vector<int>& indices) {
  std::vector<int> ringStart;
  for (const ProfilePoint& point : profile) {
    ringStart.push_back(static_cast<int>(vertices.size()));
    // A pole is one shared vertex. The fan beside it takes eight vertices from the next ring, so a
    // profile must not hold two poles in a row.
    const int count = point.radius <= 0 ? 1 : kSegments;
    for (int segment = 0; segment < count; ++segment) {
      const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
      vertices.push_back(
          OnAxis(point.radius * std::cos(angle), point.height, point.radius * std::sin(angle), axis));
    }
  }
  for (std::size_t ring = 0; ring + 1 < profile.size(); ++ring) {
    const int upper = ringStart[ring];
    const int lower = ringStart[ring + 1];
    const bool upperPole = profile[ring].radius <= 0;
    const bool lowerPole = profile[ring + 1].radius <= 0;
    for (int segment = 0; segment < kSegments; ++segment) {
      // Segment 7 joins back to segment 0, closing the seam without duplicate vertices.
      const int next = (segment + 1) % kSegments;
      if (upperPole) {
        AddTriangle(vertices, upper, lower + segment, lower + next, indices);
      } else if (lowerPole) {
        AddTriangle(vertices, upper + segment, lower, upper + next, indices);
      } else {
        AddTriangle(vertices, upper + segment, lower + segment, lower + next, indices);
        AddTriangle(vertices, upper + segment, lower + next, upper + next, indices);
      }
    }
  }
}

void AppendCap(float radius, float offset, float side, std::vector<ProfilePoint>& profile) {
  for (int ring = 0; ring <= kCapRings; ++ring) {
    // The upper cap runs pole to equator and the lower one equator to pole, so together they form
    // one ordered profile. With radius 1 and offset 0, step 1 is 30 degrees: radius 0.5, height
    // 0.866.
    const int step = side > 0 ? ring : kCapRings - ring;
    const float angle = 0.5f * std::numbers::pi_v<float> * static_cast<float>(step) / kCapRings;
    profile.push_back({radius * std::sin(angle), side * (offset + radius * std::cos(angle))});
  }
}

}  // namespace

void AppendBox(const Vector3& halfExtents, std::vector<Vector3>& vertices, std::vector<int>& indices) {
  for (int axis = 0; axis < 3; ++axis) {
    for (const float sign : {1.0f, -1.0f}) {
      Vector3 normal(0), u(0), v(0);
      normal[axis] = sign * halfExtents[axis];
      // Only `u` carries the sign, which turns cross(u, v) with the face: half extents (1, 2, 3)
      // give (6, 0, 0) for +x and (-6, 0, 0) for -x.
      u[(axis + 1) % 3] = sign * halfExtents[(axis + 1) % 3];
      v[(axis + 2) % 3] = halfExtents[(axis + 2) % 3];
      // cross(u, v) points along `normal`, so this corner order winds outward.
      const int first = static_cast<int>(vertices.size());
      vertices.insert(vertices.end(), {normal - u - v, normal + u - v, normal + u + v, normal - u + v});
      indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
  }
}

void AppendSphere(float radius, std::vector<Vector3>& vertices, std::vector<int>& indices) {
  AppendCapsule(radius, 0, 1, vertices, indices);
}

void AppendCapsule(float radius, float halfLength, int axis, std::vector<Vector3>& vertices,
                   std::vector<int>& indices) {
  std::vector<ProfilePoint> profile;
  AppendCap(radius, halfLength, 1, profile);
  if (halfLength <= 0) {
    // Keeping both equators would add a band of zero-area triangles between two equal rings.
    profile.pop_back();  // the two caps share their equator
  }
  AppendCap(radius, halfLength, -1, profile);
  AppendRevolved(profile, axis, vertices, indices);
}

}  // namespace engine::shape_triangles
