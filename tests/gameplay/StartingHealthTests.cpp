/*
 * Checks that a StartingHealth component in the scene overrides the player's maximum and current
 * health on the first frame, and that a value of zero or below is refused with one logged error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "gameplay/PlayerHealth.h"
#include "gameplay/StartingHealth.h"
#include "tests/gameplay/GameplayYard.h"

namespace gameplay_test {
namespace {

// Adds a StartingHealth of `health` to an object of its own, as a scene file would have it set
// before it loads.
void AddStartingHealth(GameplayYard& yard, float health) {
  auto starting = std::make_unique<StartingHealth>();
  starting->health = health;
  yard.test.Create("Level Services").AddComponent(std::move(starting));
}

TEST(StartingHealth, IsThePlayersGreatestAndStartingHealthAndOutlastsHarmTheTemplatesWouldNot) {
  GameplayYard yard;
  yard.Floor();
  PlayerHealth& player = yard.Player();
  AddStartingHealth(yard, 5000);
  yard.Step();
  EXPECT_EQ(player.maxHealth, 5000);
  EXPECT_EQ(player.currentHealth, 5000);
  // The loss is ten times the 100 health a player has without the override, yet leaves 4000 of
  // 5000.
  player.currentHealth -= 1000;
  yard.Step();
  EXPECT_FALSE(player.isDead());
}

TEST(StartingHealth, ANonPositiveHealthIsAnErrorThatLeavesThePlayersAsItWas) {
  // Zero is the boundary case, since the health must be strictly above it.
  for (const float health : {0.0f, -20.0f}) {
    SCOPED_TRACE(health);
    GameplayYard yard;
    PlayerHealth& player = yard.Player();
    AddStartingHealth(yard, health);
    yard.Step();
    EXPECT_EQ(player.maxHealth, 100);
    EXPECT_EQ(player.currentHealth, 100);
    // An assertion rather than an expectation, because the next check calls back() on the log
    // lines and needs at least one.
    ASSERT_EQ(yard.log().CountLevel(engine::LogLevel::Error), 1);
    EXPECT_NE(yard.log().Lines().back().text.find("StartingHealth: health must be above 0"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace gameplay_test
