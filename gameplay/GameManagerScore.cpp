/*
 * Keeps the run's score and the best score, with the key-value store carrying both between scenes.
 * OnBegin reads them back. AddScore stores a new best at once, while the run's own score is
 * written only by ContinueScore and dropped by ResetScore.
 */
#include "gameplay/GameManagerScore.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"

namespace {

constexpr int kLeastPerKill = 25;
constexpr int kMostPerKill = 50;

}  // namespace

void GameManagerScore::Reflect(engine::TypeBuilder<GameManagerScore>& type) {
  type.Name("GameManagerScore")
      .Field("score", &GameManagerScore::score)
      .Field("highScore", &GameManagerScore::highScore)
      .Field("scoreText", &GameManagerScore::scoreText)
      .Field("highScoreText", &GameManagerScore::highScoreText)
      .Operation("AddScore", &GameManagerScore::AddScore)
      .Operation("ContinueScore", &GameManagerScore::ContinueScore)
      .Operation("ResetScore", &GameManagerScore::ResetScore)
      .Operation("UpdateScoreText", &GameManagerScore::UpdateScoreText)
      .Operation("UpdateHighScoreText", &GameManagerScore::UpdateHighScoreText);
}

void GameManagerScore::OnBegin() {
  engine::KeyValueStore& store = world().System<engine::KeyValueStore>();
  highScore = store.GetInt("HighScore", 0);
  // Draws the score the component was loaded with; the call at the end draws the settled one.
  UpdateScoreText();
  UpdateHighScoreText();
  // Reading leaves the key in place, so each later start finds the same score until ResetScore
  // deletes it.
  if (store.HasKey("YourScore")) {
    score = store.GetInt("YourScore");
    engine::Log::Info("GetSaveScore", this);
  } else {
    score = 0;
    engine::Log::Info("NotSaveScore", this);
  }
  UpdateScoreText();
}

void GameManagerScore::AddScore() {
  score += world().random().RangeInclusive(kLeastPerKill, kMostPerKill);
  UpdateScoreText();
  // Equalling the best writes nothing. With a best of 100 and a score of 80, a draw of 30 makes
  // 110, which is stored and shown.
  if (highScore < score) {
    highScore = score;
    world().System<engine::KeyValueStore>().SetInt("HighScore", score);
    UpdateHighScoreText();
  }
}

void GameManagerScore::ContinueScore() {
  world().System<engine::KeyValueStore>().SetInt("YourScore", score);
  UpdateScoreText();
}

void GameManagerScore::ResetScore() {
  // Only the stored copy goes; the score in memory and its label stay as they are.
  world().System<engine::KeyValueStore>().DeleteKey("YourScore");
}

void GameManagerScore::UpdateScoreText() {
  if (scoreText) {
    scoreText->SetText("Your Score : " + std::to_string(score));
  }
}

void GameManagerScore::UpdateHighScoreText() {
  if (highScoreText) {
    highScoreText->SetText("High Score : " + std::to_string(highScore));
  }
}
