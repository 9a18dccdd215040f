#pragma once

// Coarse triangle surfaces of the primitive shapes, in the shape's own frame, wound so that
// cross(b - a, c - a) points outward. Indices continue after what `vertices` already holds.

#include <vector>

#include "engine/core/Math.h"

namespace engine::shape_triangles {

void AppendBox(const Vector3& halfExtents, std::vector<Vector3>& vertices, std::vector<int>& indices);
void AppendSphere(float radius, std::vector<Vector3>& vertices, std::vector<int>& indices);
// A capsule along `axis` (0 = x, 1 = y, 2 = z); `halfLength` is half the straight part.
void AppendCapsule(float radius, float halfLength, int axis, std::vector<Vector3>& vertices,
                   std::vector<int>& indices);

}  // namespace engine::shape_triangles
