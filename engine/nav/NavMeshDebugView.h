#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavAgent;

// What a development view draws of navigation: the mesh as line segments, its links, and the
// corners of each agent's path. Plain data, copied out, so the renderer needs no Detour.
struct NavMeshDebugView {
  struct AgentPath {
    Ref<NavAgent> agent;
    std::vector<Vector3> corners;  // from the agent to the end of its path
  };

  std::vector<NavMeshSegment> meshEdges;
  std::vector<NavMeshSegment> links;
  std::vector<AgentPath> agentPaths;
};

}  // namespace engine
