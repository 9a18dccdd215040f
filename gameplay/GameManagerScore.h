#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The score of the current run and the best score ever, shown as texts. The high score lives in
// the store under "HighScore"; the run's score crosses into the next scene under "YourScore".
class GameManagerScore : public engine::Component {
 public:
  engine::Ref<engine::Text> scoreText;      // optional: "Your Score : " and the score
  engine::Ref<engine::Text> highScoreText;  // optional: "High Score : " and the high score

  static void Reflect(engine::TypeBuilder<GameManagerScore>& type);

  // Adds a random 25 to 50 (the seeded random source); a score beyond the high score becomes it.
  void AddScore();
  // Stores the score under "YourScore" for the next scene (the continue action).
  void ContinueScore();
  // Forgets the carried score (the restart and main-menu actions).
  void ResetScore();
  void UpdateScoreText();
  void UpdateHighScoreText();

  [[nodiscard]] int Score() const { return score; }
  [[nodiscard]] int HighScore() const { return highScore; }

  void OnBegin() override;

 private:
  int score = 0;
  int highScore = 0;  // mirrors "HighScore" of the store
};
