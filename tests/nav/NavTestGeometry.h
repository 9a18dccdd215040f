#pragma once

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine::testing {

// A closed axis-aligned box with outward-facing triangles, marked as a solid, as the scene's
// box colliders give it.
void AddBox(NavMeshGeometry& geometry, const Vector3& center, const Vector3& size);
// The same triangles, not marked.
void AddBoxSurface(NavMeshGeometry& geometry, const Vector3& center, const Vector3& size);

// A square floor slab `size` metres wide centred on `center`, its top face at center.y.
void AddFloor(NavMeshGeometry& geometry, const Vector3& center, float size);

// A 20 m square floor at y = 0 (x and z from -10 to 10) crossed at z = 0 by a wall 3 m high that
// runs from x = -10 to x = 6, leaving a 4 m gap at the +x end.
NavMeshBuildInput FloorWithWall();

// Two 8 m square platforms at y = 0 centred on z = -6 and z = +6, with a 4 m gap between them
// (z from -2 to 2), and a link across the gap from (0, 0, -2.2) to (0, 0, 2.2).
NavMeshBuildInput PlatformsWithLink(bool biDirectional);

}  // namespace engine::testing
