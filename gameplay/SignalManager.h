#pragma once

#include "engine/content/EditorEvent.h"

// Signals shared by the whole process. PlayerDeadSignal is raised when the player dies or the
// level's time runs out; enemies listen to go idle. It outlives scene loads, and listeners whose
// objects went with an earlier scene are skipped when it is raised.
class SignalManager {
 public:
  SignalManager() = delete;

  static inline engine::EditorEvent PlayerDeadSignal;
};
