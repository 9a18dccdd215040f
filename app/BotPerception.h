#pragma once

#include "app/BotView.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace varnhold_app {

// The computer player's eyes: reads the player, the enemies weapons can hurt, the pick-ups lying
// about, the level's goal and how the level stands. Reads only; changes nothing in the world.
class BotPerception {
 public:
  [[nodiscard]] static BotView Look(engine::World& world);
  // The health of the enemy that `object` is part of (a limb, a hit box), or none.
  [[nodiscard]] static const Health* EnemyOf(const engine::SceneObject* object);
  // The same for an enemy still alive.
  [[nodiscard]] static const Health* LiveEnemyOf(const engine::SceneObject* object);

 private:
  static void FindEnemies(engine::World& world, BotView& view);
  static void FindPickUps(engine::World& world, BotView& view);
  static void FindGoal(engine::World& world, BotView& view);
  [[nodiscard]] static BotOutcome Outcome(engine::World& world, const BotView& view);
};

}  // namespace varnhold_app
