/*
 * Exposes the component's settings and its build operation by name to the type registry, and
 * passes build requests on to the navigation system.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavMeshSource::Reflect(TypeBuilder<NavMeshSource>& type) {
  type.Name("NavMeshSource")
      .Field("agentRadius", &NavMeshSource::agentRadius)
      .Field("agentHeight", &NavMeshSource::agentHeight)
      .Field("agentClimb", &NavMeshSource::agentClimb)
      .Field("agentSlope", &NavMeshSource::agentSlope)
      .Field("cellSize", &NavMeshSource::cellSize)
      .Field("cellHeight", &NavMeshSource::cellHeight)
      .Field("minRegionArea", &NavMeshSource::minRegionArea)
      .Field("layerMask", &NavMeshSource::layerMask)
      .Operation("BuildNavMesh", &NavMeshSource::BuildNavMesh);
}

NavMeshBuildSettings NavMeshSource::buildSettings() const {
  // Filled by position, so the order must match the members of NavMeshBuildSettings; swapping two
  // floats would still compile.
  return NavMeshBuildSettings{agentRadius, agentHeight, agentClimb,   agentSlope,
                              cellSize,    cellHeight,  minRegionArea};
}

void NavMeshSource::BuildNavMesh() {
  // Does nothing while the object is in no scene. The system receives the scene, not this
  // component.
  if (Scene* scene = sceneObject().scene()) {
    world().System<NavigationSystem>().BuildNavMesh(*scene);
  }
}

}  // namespace engine
