/*
 * Takes frame time off a running total of seconds and writes the rest to a label as minutes and
 * seconds. Each counting frame subtracts, redraws, then tests for the end, so the label reads
 * 00:00 before the end is announced. FinishCountdown clears the running flag, which keeps later
 * frames from announcing it again.
 */
#include "gameplay/CountdownTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "gameplay/SignalManager.h"

namespace {

constexpr float kSecondsPerMinute = 60;

}  // namespace

void CountdownTimer::Reflect(engine::TypeBuilder<CountdownTimer>& type) {
  type.Name("CountdownTimer")
      .Field("countdownDuration", &CountdownTimer::countdownDuration)
      .Field("countdownText", &CountdownTimer::countdownText)
      .Field("TimeLose", &CountdownTimer::TimeLose)
      .Field("currentTime", &CountdownTimer::currentTime)
      .Field("isCounting", &CountdownTimer::isCounting)
      .Operation("StartCountdown", &CountdownTimer::StartCountdown)
      .Operation("StopCountdown", &CountdownTimer::StopCountdown)
      .Operation("UpdateCountdownText", &CountdownTimer::UpdateCountdownText)
      .Operation("FinishCountdown", &CountdownTimer::FinishCountdown);
}

void CountdownTimer::OnBegin() {
  currentTime = countdownDuration;
  // The limit shows from the start, so a level's own limit is what the start countdown shows
  // under it, not whatever the shared HUD's text was written with.
  UpdateCountdownText();
}

void CountdownTimer::OnFrame() {
  if (!isCounting) {
    return;
  }
  currentTime -= time().deltaTime();
  UpdateCountdownText();
  if (currentTime <= 0) {
    FinishCountdown();
    // Raised only on this path: a direct call of FinishCountdown raises TimeLose alone.
    SignalManager::PlayerDeadSignal.Raise();
  }
}

void CountdownTimer::StartCountdown() {
  isCounting = true;
}

void CountdownTimer::StopCountdown() {
  isCounting = false;
}

void CountdownTimer::UpdateCountdownText() {
  if (!countdownText) {
    return;
  }
  // The last step can land below zero; unclamped, -0.01 would round down to -1 minutes.
  const float left = std::max(currentTime, 0.0f);
  const int minutes = static_cast<int>(std::floor(left / kSecondsPerMinute));
  // Both parts round down: 125.7 seconds left reads 02:05, and 0.9 already reads 00:00.
  const int seconds = static_cast<int>(std::floor(std::fmod(left, kSecondsPerMinute)));
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  countdownText->SetText(text);
}

void CountdownTimer::FinishCountdown() {
  engine::Log::Info("Countdown Finished", this);
  isCounting = false;
  TimeLose.Raise();
}
