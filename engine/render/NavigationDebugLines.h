#pragma once

#include "engine/core/WorldSystem.h"

namespace engine {

class World;

// Draws what navigation knows into the development view: the mesh's edges, its off-mesh links
// and every agent's remaining path. Costs nothing while the development view is off.
class NavigationDebugLines : public WorldSystem {
 public:
  explicit NavigationDebugLines(World& world) : world_(world) {}

  void AfterOnLateFrame() override;

 private:
  World& world_;
};

}  // namespace engine
