#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/nav/NavMeshBuildInput.h"

namespace engine {

class NavMeshSource;
class NavLink;
class Scene;

// The enabled NavMeshSources of a scene, in hierarchy order.
[[nodiscard]] std::vector<NavMeshSource*> FindSurfaces(Scene& scene);

// What `surface` builds on: the world-space triangles of every enabled, static, solid collider in
// `scene` whose object's layer is in the surface's mask (convex ones marked as solids), leaving out
// the colliders of agents and of their children; its settings; and the enabled NavLinks
// (their components in `linkSources`, in the order of the input's links).
[[nodiscard]] NavMeshBuildInput CollectNavMeshInput(Scene& scene, const NavMeshSource& surface,
                                                    std::vector<Ref<NavLink>>& linkSources);

}  // namespace engine
