#pragma once

// A floor with a navigation mesh and data-assembled enemies copied from the game's own template,
// for the state machine and spawner tests.

#include <memory>

#include "enemies/AIData.h"
#include "enemies/BaseStateMachine.h"
#include "engine/core/Scene.h"
#include "tests/enemies/EnemyYard.h"

namespace enemy_test {

class HuskYard : public EnemyYard {
 public:
  static constexpr int kPlayerLayer = 8;
  static constexpr int kEnemyLayer = 9;

  explicit HuskYard(float frameTime = 1.0f / 60.0f);

  // A copy of the game's data-assembled enemy at `position`, facing +z.
  BaseStateMachine& Husk(const engine::Vector3& position = engine::Vector3(0));
  // The player's body on the player layer.
  PlayerHealth& TargetPlayer(const engine::Vector3& feet);
  // Gives the machine its own copy of its tuning, so that a test may change it.
  static AIData& OwnData(BaseStateMachine& machine);

  // Templates built in code live here: never stepped, copied by spawners.
  engine::Scene shelf{world(), "shelf", -1, /*dormant*/ true};
};

}  // namespace enemy_test
