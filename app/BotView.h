#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}
namespace Varnhold::ThirdPersonController {
class VHThirdPersonController;
}
class Health;
class PlayerHealth;

namespace varnhold_app {

// How the level stands for the computer player.
enum class BotOutcome {
  Playing,
  Won,         // the goal was reached
  Died,        // the player's health ran out
  TimeUp,      // the level's time limit ran out
  Unfinished,  // the run ended before the level did
};

// A live enemy that weapons can hurt (patrollers and jumpers cannot, so they are not here).
struct BotEnemy {
  engine::SceneObject* object = nullptr;
  const Health* health = nullptr;
  engine::Vector3 position{0};  // its feet
  engine::Vector3 chest{0};     // where it is aimed at
};

enum class BotPickUpKind { Weapon, Ammo, Health };

// Something lying in the level that the player can take by walking onto it.
struct BotPickUp {
  engine::SceneObject* object = nullptr;
  engine::Vector3 position{0};
  BotPickUpKind kind = BotPickUpKind::Ammo;
  std::string ammoType;  // Ammo: what it holds; Weapon: what it loads
};

// What the computer player knows of the world in one frame, read fresh every frame. The pointers
// are valid for that frame only.
struct BotView {
  Varnhold::ThirdPersonController::VHThirdPersonController* player = nullptr;  // none: no level yet
  const PlayerHealth* health = nullptr;
  std::vector<BotEnemy> enemies;
  std::vector<BotPickUp> pickUps;
  std::optional<engine::Vector3> goalPad;  // the level's goal is a place to reach
  bool enemyQuota = false;                 // the level's goal is a number of defeated enemies
  BotOutcome outcome = BotOutcome::Playing;
};

}  // namespace varnhold_app
