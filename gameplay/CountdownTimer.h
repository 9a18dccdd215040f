#pragma once

#include "engine/content/EditorEvent.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The level's time limit, shown as minutes:seconds. Nothing starts it by itself: content binds
// StartCountdown (to the start countdown's GO, say). Running out raises TimeLose, then the
// player-dead signal.
class CountdownTimer : public engine::Component {
 public:
  float countdownDuration = 300;  // seconds, the limit
  engine::Ref<engine::Text> countdownText;
  engine::EditorEvent TimeLose;  // raised when the time runs out

  static void Reflect(engine::TypeBuilder<CountdownTimer>& type);

  // Time runs from where it stands; it is reset only at creation.
  void StartCountdown();
  void StopCountdown();
  void UpdateCountdownText();
  void FinishCountdown();

  [[nodiscard]] float remaining() const { return currentTime; }
  [[nodiscard]] bool counting() const { return isCounting; }

  void OnBegin() override;
  void OnFrame() override;

 private:
  float currentTime = 0;  // seconds left
  bool isCounting = false;
};
