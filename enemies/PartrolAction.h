#pragma once

#include "enemies/FSMAction.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

// Patrols by wandering: once the agent is within its stopping distance of where it was going, it
// is sent to a random point of the navigation mesh within the enemy's WonderRange.
class PartrolAction final : public FSMAction {
 public:
  static constexpr int kTries = 30;              // candidates per frame before giving up
  static constexpr float kMeshSearchRadius = 1;  // metres from a candidate to the mesh point taken

  void Execute(BaseStateMachine& stateMachine) const override;

  // A mesh point near a random point within `range` of `center`, written to `result`; false (and
  // the zero vector) when none of the tries lands near the mesh. The world gives the random
  // source and the mesh, which an asset shared by every enemy does not hold itself.
  static bool RandomPoint(engine::World& world, const engine::Vector3& center, float range,
                          engine::Vector3& result);

  static void Reflect(engine::TypeBuilder<PartrolAction>& type);
};
