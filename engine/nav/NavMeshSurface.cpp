/*
 * Registers the surface's fields and build operation under fixed names, gathers the fields into
 * build settings, and forwards a build request to the navigation system.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& type) {
  type.Name("NavMeshSurface")
      .Field("agentRadius", &NavMeshSurface::agentRadius)
      .Field("agentHeight", &NavMeshSurface::agentHeight)
      .Field("agentClimb", &NavMeshSurface::agentClimb)
      .Field("agentSlope", &NavMeshSurface::agentSlope)
      .Field("cellSize", &NavMeshSurface::cellSize)
      .Field("cellHeight", &NavMeshSurface::cellHeight)
      .Field("minRegionArea", &NavMeshSurface::minRegionArea)
      .Field("layerMask", &NavMeshSurface::layerMask)
      .Operation("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
}

NavMeshBuildSettings NavMeshSurface::buildSettings() const {
  // Positional: a member added to or moved in NavMeshBuildSettings must be matched here, as
  // neighbouring floats can trade places unnoticed.
  return NavMeshBuildSettings{agentRadius, agentHeight, agentClimb,   agentSlope,
                              cellSize,    cellHeight,  minRegionArea};
}

void NavMeshSurface::BuildNavMesh() {
  // A surface whose object is in no scene ignores the request; otherwise the build is asked for
  // the scene as a whole.
  if (Scene* scene = gameObject().scene()) {
    world().System<NavigationSystem>().BuildNavMesh(*scene);
  }
}

}  // namespace engine
