/*
 * Drives the score keeper and the game manager through simulated frames and checks their state,
 * label texts, log lines and stored values. A keeper takes its starting values from the key-value
 * store at its first frame, so stored values have to be in place before the world steps. AddScore
 * then changes the score, the texts and the stored high score together, while ContinueScore and
 * ResetScore write and remove the carried score. The game manager tests share one static instance
 * across worlds, which a destroyed manager has to give up.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/AppSettings.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameManagerScore.h"
#include "tests/gameplay/GameplayYard.h"

namespace gameplay_test {
namespace {

// A score keeper with both texts over a store held in memory, made at the first frame.
class Score : public ::testing::Test {
 protected:
  // Both texts are assigned before the step, because the first frame already writes to them. A
  // second call adds another keeper to the same world and store and leaves the earlier one usable,
  // which the carrying test relies on.
  GameManagerScore& Keeper() {
    engine::SceneObject& hud = yard.test.Create("Score");
    auto& keeper = hud.AddComponent<GameManagerScore>();
    keeper.scoreText = yard.test.Create("Score Text").AddComponent<engine::Text>();
    keeper.highScoreText = yard.test.Create("High Score Text").AddComponent<engine::Text>();
    yard.Step();
    return keeper;
  }
  engine::KeyValueStore& store() { return yard.world().System<engine::KeyValueStore>(); }

  GameplayYard yard;
};

TEST_F(Score, StartsAtZeroWithoutACarriedScoreAndEachKillAddsTwentyFiveToFifty) {
  GameManagerScore& keeper = Keeper();
  EXPECT_EQ(keeper.Score(), 0);
  EXPECT_EQ(yard.log().Count("NotSaveScore"), 1);
  EXPECT_EQ(keeper.scoreText->text(), "Your Score : 0");
  EXPECT_EQ(keeper.highScoreText->text(), "High Score : 0");
  keeper.AddScore();
  const int first = keeper.Score();
  EXPECT_GE(first, 25);
  EXPECT_LE(first, 50);
  keeper.AddScore();
  // The score accumulates, so the second kill is measured as a difference: after 30 and then 70,
  // the kill was worth 40.
  EXPECT_GE(keeper.Score() - first, 25);
  EXPECT_LE(keeper.Score() - first, 50);
  EXPECT_EQ(keeper.scoreText->text(), "Your Score : " + std::to_string(keeper.Score()));
  EXPECT_EQ(keeper.highScoreText->text(), "High Score : " + std::to_string(keeper.Score()));
  EXPECT_EQ(store().GetInt("HighScore"), keeper.Score());
}

TEST_F(Score, CoversTheWholeRangeFromTwentyFiveToFiftyInclusive) {
  GameManagerScore& keeper = Keeper();
  bool seen25 = false;
  bool seen50 = false;
  // If the 26 possible values are equally likely, 400 kills miss a given one with a chance of
  // about 1.5 in ten million.
  for (int kill = 0; kill < 400; ++kill) {
    const int before = keeper.Score();
    keeper.AddScore();
    seen25 = seen25 || keeper.Score() - before == 25;
    seen50 = seen50 || keeper.Score() - before == 50;
  }
  EXPECT_TRUE(seen25);
  EXPECT_TRUE(seen50);
}

TEST_F(Score, AHighScoreIsWrittenOnlyWhenBeatenNotWhenMatched) {
  // The seeded random source gives the same first kill in every world of the same seed.
  const int firstKill = [] {
    GameplayYard probe;
    engine::SceneObject& hud = probe.test.Create("Score");
    auto& keeper = hud.AddComponent<GameManagerScore>();
    probe.Step();
    keeper.AddScore();
    return keeper.Score();
  }();
  // Stored before Keeper() steps the world, since the keeper picks up the high score at its first
  // frame.
  store().SetInt("HighScore", firstKill);
  GameManagerScore& matched = Keeper();
  matched.AddScore();
  // Stops here if the two worlds drew different first kills, because the later checks would then
  // say nothing about a tie.
  ASSERT_EQ(matched.Score(), firstKill);
  EXPECT_EQ(matched.HighScore(), firstKill);
  EXPECT_EQ(matched.highScoreText->text(), "High Score : " + std::to_string(firstKill));

  GameplayYard other;
  engine::KeyValueStore& otherStore = other.world().System<engine::KeyValueStore>();
  // One below the first kill is the smallest margin that counts as beaten: a kill worth 30 meets a
  // stored 29 and replaces it.
  otherStore.SetInt("HighScore", firstKill - 1);
  auto& beaten = other.test.Create("Score").AddComponent<GameManagerScore>();
  other.Step();
  beaten.AddScore();
  EXPECT_EQ(beaten.HighScore(), firstKill);
  EXPECT_EQ(otherStore.GetInt("HighScore"), firstKill);
}

TEST_F(Score, ContinuingCarriesTheScoreIntoTheNextKeeperAndResettingForgetsIt) {
  GameManagerScore& first = Keeper();
  first.AddScore();
  first.ContinueScore();
  EXPECT_EQ(store().GetInt("YourScore"), first.Score());
  GameManagerScore& carried = Keeper();
  EXPECT_EQ(carried.Score(), first.Score());
  // The first keeper found nothing to carry, so this one line comes from the second keeper.
  EXPECT_EQ(yard.log().Count("GetSaveScore"), 1);
  EXPECT_EQ(carried.scoreText->text(), "Your Score : " + std::to_string(first.Score()));
  carried.ResetScore();
  EXPECT_FALSE(store().HasKey("YourScore"));
  EXPECT_EQ(Keeper().Score(), 0);
  // Two of the three keepers started without a carried score: the first, and the one made after
  // the reset.
  EXPECT_EQ(yard.log().Count("NotSaveScore"), 2);
}

TEST_F(Score, WithoutTextsTheScoreAndTheStoreStillChange) {
  auto& keeper = yard.test.Create("Score").AddComponent<GameManagerScore>();
  yard.Step();
  keeper.AddScore();
  EXPECT_GT(keeper.Score(), 0);
  EXPECT_EQ(store().GetInt("HighScore"), keeper.Score());
}

// The parameter is the length of a frame in seconds.
class GameManagerAt : public ::testing::TestWithParam<float> {};

TEST_P(GameManagerAt, ClaimsTheOneInstanceCapsTheFrameRateAndShowsTheAverageFramesPerSecond) {
  GameplayYard yard(GetParam());
  engine::SceneObject& first = yard.test.Create("Game Manager");
  auto& manager = first.AddComponent<GameManager>();
  manager.display_Text = yard.test.Create("FPS").AddComponent<engine::Text>();
  yard.Step();
  EXPECT_EQ(GameManager::Instace.Get(), &manager);
  EXPECT_EQ(yard.world().application().frameRateCap, 120);

  yard.test.Create("Second Game Manager").AddComponent<GameManager>();
  yard.Step();
  // The newcomer loses its whole scene object, not just the component, within one frame.
  EXPECT_EQ(yard.world().Find("Second Game Manager"), nullptr);
  EXPECT_EQ(GameManager::Instace.Get(), &manager);

  yard.StepSeconds(2);
  // The integer part of the average: 29 or 30 at 1/30 s, as the clock's sum of frame times rounds.
  const std::string label = manager.display_Text->text();
  ASSERT_TRUE(label.ends_with(" FPS")) << label;
  // std::stoi stops at the first character that is no digit, so "29 FPS" reads as 29. The
  // tolerance just above 1 accepts that against an expected 30.
  EXPECT_NEAR(std::stoi(label), 1 / GetParam(), 1.01f) << label;
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, GameManagerAt, ::testing::ValuesIn(kFrameTimes));

TEST(GameManager, ADestroyedInstanceLeavesTheClaimToTheNextOne) {
  GameplayYard yard;
  engine::SceneObject& first = yard.test.Create("Game Manager");
  first.AddComponent<GameManager>();
  // Removal takes effect at once, with no frame between, so the claim must be free by the time the
  // next manager has run its first frame.
  yard.world().DestroyNow(first);
  auto& next = yard.test.Create("Next Game Manager").AddComponent<GameManager>();
  yard.Step();
  EXPECT_EQ(GameManager::Instace.Get(), &next);
}

}  // namespace
}  // namespace gameplay_test
