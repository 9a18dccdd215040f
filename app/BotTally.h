#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "app/BotView.h"
#include "enemies/Health.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Varnhold::ThirdPersonController {
class VHWeapon;
}

namespace varnhold_app {

// The computer player's result counters: enemies killed, shots fired, shots that hit an enemy and
// the health the player lost, all watched from outside the game's code as the frames go by, and
// the run's one result line. Listens to every enemy death while it lives; one per computer player.
class BotTally {
 public:
  BotTally();
  ~BotTally();
  BotTally(const BotTally&) = delete;
  BotTally& operator=(const BotTally&) = delete;

  // Looks at one frame: the weapon in the hand (its magazine tells the shots), the enemies (a shot
  // in a frame in which one of them lost health hit) and the player's health.
  void Watch(const BotView& view, const Varnhold::ThirdPersonController::VHWeapon* held);
  void EnemyDied(Health& enemy);

  // "bot: <won|died|time-up|unfinished> time <s> s score <n> kills <n> shots <n> hits <n> damage
  // taken <n> rounds <n> wins <n>", as documented in the README.
  [[nodiscard]] static std::string Line(BotOutcome outcome, double seconds, int score, int kills, int shots,
                                        int hits, int damageTaken, int rounds, int wins);
  [[nodiscard]] static const char* OutcomeName(BotOutcome outcome);

  [[nodiscard]] int kills() const { return kills_; }
  [[nodiscard]] int shots() const { return shots_; }
  [[nodiscard]] int hits() const { return hits_; }
  [[nodiscard]] int damageTaken() const { return static_cast<int>(damageTaken_ + 0.5f); }

 private:
  // Whether an enemy seen last frame has less health now.
  [[nodiscard]] bool EnemyHurt() const;
  void WatchWeapon(const Varnhold::ThirdPersonController::VHWeapon* held, bool enemyHurt);
  void WatchHealth(const BotView& view);

  int kills_ = 0;
  int shots_ = 0;
  int hits_ = 0;
  float damageTaken_ = 0;
  struct EnemyHealth {
    engine::Ref<const Health> health;
    float value = 0;
  };

  std::vector<EnemyHealth> enemies_;  // as they were last frame
  engine::Ref<engine::SceneObject> lastWeapon_;
  int lastAmmo_ = 0;
  bool healthSeen_ = false;
  float lastHealth_ = 0;
};

}  // namespace varnhold_app
