#pragma once

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

template <class T>
class TypeBuilder;

// Asks for a navigation mesh in its scene: when the scene loads, the navigation system builds one
// from the static colliders on `layerMask` (and the scene's NavLinks) with these settings.
// One surface per scene; a second is ignored with a warning. Units and limits as in
// NavMeshBuildSettings; out-of-range values are reported when the mesh is built.
class NavMeshSource final : public Component {
 public:
  static void Reflect(TypeBuilder<NavMeshSource>& type);

  float agentRadius = NavMeshBuildSettings{}.agentRadius;
  float agentHeight = NavMeshBuildSettings{}.agentHeight;
  float agentClimb = NavMeshBuildSettings{}.agentClimb;
  float agentSlope = NavMeshBuildSettings{}.agentSlope;
  float cellSize = NavMeshBuildSettings{}.cellSize;
  float cellHeight = NavMeshBuildSettings{}.cellHeight;
  float minRegionArea = NavMeshBuildSettings{}.minRegionArea;
  LayerMask layerMask = LayerMask::All();  // layers whose colliders are walked on or walked around

  [[nodiscard]] NavMeshBuildSettings buildSettings() const;

  // Builds again from the scene as it is now (after moving geometry or links).
  void BuildNavMesh();
};

}  // namespace engine
