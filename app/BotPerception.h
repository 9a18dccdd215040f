#pragma once

#include <vector>

#include "app/BotView.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine
namespace Varnhold::ThirdPersonController {
class VHPickUpAmmo;
class VHWeapon;
}  // namespace Varnhold::ThirdPersonController
class CountdownTimer;
class EnemyQuota;
class HealthItems;
class LevelGoal;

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
  // What one walk of the hierarchy found, each list in hierarchy order; active objects only.
  struct Sightings {
    Varnhold::ThirdPersonController::VHThirdPersonController* player = nullptr;
    const EnemyQuota* quota = nullptr;
    const LevelGoal* goal = nullptr;
    const CountdownTimer* timer = nullptr;
    std::vector<const Health*> healths;
    std::vector<const Varnhold::ThirdPersonController::VHWeapon*> weapons;
    std::vector<Varnhold::ThirdPersonController::VHPickUpAmmo*> ammo;
    std::vector<const HealthItems*> healthItems;
  };

  [[nodiscard]] static Sightings Gather(engine::World& world);
  static void FindEnemies(const Sightings& seen, BotView& view);
  static void FindPickUps(engine::World& world, const Sightings& seen, BotView& view);
  static void FindGoal(const Sightings& seen, BotView& view);
  [[nodiscard]] static BotOutcome Outcome(const Sightings& seen, const BotView& view);
};

}  // namespace varnhold_app
