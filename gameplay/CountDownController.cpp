/*
 * Runs a start countdown as a routine that shows one number per second, then BEGIN, and finally
 * raises GO and hides the display.
 */
#include "gameplay/CountDownController.h"

#include <string>

#include "engine/core/SceneObject.h"

void CountDownController::Reflect(engine::TypeBuilder<CountDownController>& type) {
  type.Name("CountDownController")
      .Field("countdownTime", &CountDownController::countdownTime)
      .Field("countdownDisplay", &CountDownController::countdownDisplay)
      .Field("GO", &CountDownController::GO);
}

void CountDownController::OnBegin() {
  StartRoutine(countdownToStart());
}

engine::Routine CountDownController::countdownToStart() {
  // Starting from 3, GO is raised after 4 seconds: three numbers and BEGIN. Zero or less goes
  // straight to BEGIN.
  while (countdownTime > 0) {
    Show(std::to_string(countdownTime));
    co_await engine::Seconds{1};
    --countdownTime;
  }
  Show("BEGIN");
  co_await engine::Seconds{1};
  GO.Raise();
  if (countdownDisplay) {
    countdownDisplay->sceneObject().SetActive(false);
  }
}

void CountDownController::Show(const std::string& text) {
  // The display is optional; without it the timing and GO stay the same.
  if (countdownDisplay) {
    countdownDisplay->SetText(text);
  }
}
