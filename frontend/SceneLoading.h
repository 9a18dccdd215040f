#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class World;
}
class LoadingScreen;

// The loading routine of the level select and the pause menu: waits kLeaveDelaySeconds of game
// time (a paused game never starts loading), loads the scene at `sceneIndex` in the background
// and, every frame until it is done, logs the progress ÷ 0.9 clamped to 0..1 and shows it on
// `screen` (optional). The switch is held back one frame once the file is read, so that the
// player sees the full bar and the log reaches 1 before the scene goes.
namespace frontend {

inline constexpr float kLeaveDelaySeconds = 5;

engine::Routine LoadAsynchronously(engine::World& world, int sceneIndex, engine::Ref<LoadingScreen> screen);

}  // namespace frontend
