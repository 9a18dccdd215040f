/*
 * Derives the computer player's statistics by comparing each frame with the one before. Watch must
 * therefore run once per frame, as it counts drops in ammunition and health and then stores the
 * new values for the next call. Kills come separately, through the enemy death event.
 */
#include "app/BotTally.h"

#include <algorithm>
#include <cstdio>

#include "enemies/Health.h"
#include "gameplay/PlayerHealth.h"
#include "weapons/VHWeapon.h"

namespace varnhold_app {

BotTally::BotTally() {
  // The event holds this object's address, so the destructor must remove the same pair.
  Health::OnEnemyDied.Add(this, &BotTally::EnemyDied);
}

BotTally::~BotTally() {
  Health::OnEnemyDied.Remove(this, &BotTally::EnemyDied);
}

void BotTally::Watch(const BotView& view, const Varnhold::ThirdPersonController::VHWeapon* held) {
  // EnemyHurt compares against last frame's list, so it has to run before that list is refilled
  // below.
  WatchWeapon(held, EnemyHurt());
  WatchHealth(view);
  enemies_.clear();
  for (const BotEnemy& enemy : view.enemies) {
    enemies_.push_back({enemy.health, enemy.health->CurrrentHealth});
  }
}

bool BotTally::EnemyHurt() const {
  return std::any_of(enemies_.begin(), enemies_.end(), [](const EnemyHealth& enemy) {
    // A reference that has become empty is passed over, so an enemy already gone does not count as
    // hurt.
    return enemy.health && enemy.health->CurrrentHealth < enemy.value;
  });
}

void BotTally::EnemyDied(Health& enemy) {
  if (enemy.sceneObject().CompareTag("Enemy")) {
    ++kills_;
  }
}

void BotTally::WatchWeapon(const Varnhold::ThirdPersonController::VHWeapon* held, bool enemyHurt) {
  if (held == nullptr) {
    lastWeapon_ = nullptr;
    return;
  }
  const bool same = lastWeapon_.Get() == &held->sceneObject();
  // After a weapon change lastAmmo_ belongs to another magazine, so nothing is counted. With the
  // same weapon 30 to 29 is one shot, and a reload from 5 to 30 gives -25, which is ignored.
  const int fired = same ? lastAmmo_ - held->CurrentAmmo() : 0;
  // A reload fills the magazine instead; a weapon fires at most once a frame.
  if (fired > 0) {
    shots_ += fired;
    hits_ += enemyHurt ? 1 : 0;
  }
  lastWeapon_ = held->sceneObject();
  lastAmmo_ = held->CurrentAmmo();
}

void BotTally::WatchHealth(const BotView& view) {
  if (view.health == nullptr) {
    return;
  }
  const float now = view.health->currentHealth;
  // The first sighting only sets the baseline, and healing never lowers the total: 100, 80, 90, 70
  // adds 20 and 20, making 40.
  if (healthSeen_ && now < lastHealth_) {
    damageTaken_ += lastHealth_ - now;
  }
  healthSeen_ = true;
  lastHealth_ = now;
}

const char* BotTally::OutcomeName(BotOutcome outcome) {
  switch (outcome) {
    case BotOutcome::Won:
      return "won";
    case BotOutcome::Died:
      return "died";
    case BotOutcome::TimeUp:
      return "time-up";
    case BotOutcome::Playing:
      return "playing";
    case BotOutcome::Unfinished:
      break;
  }
  return "unfinished";
}

std::string BotTally::Line(BotOutcome outcome, double seconds, int score, int kills, int shots, int hits,
                           int damageTaken, int rounds, int wins) {
  char line[256];
  // snprintf cuts off anything beyond 255 characters rather than overrunning the buffer.
  std::snprintf(line, sizeof line,
                "bot: %s time %.1f s score %d kills %d shots %d hits %d damage taken %d rounds %d wins %d",
                OutcomeName(outcome), seconds, score, kills, shots, hits, damageTaken, rounds, wins);
  return line;
}

}  // namespace varnhold_app
