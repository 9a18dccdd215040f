/*
 * Loads a scene in the background as a coroutine that wakes once a frame to report progress and
 * decide when the scene may take over.
 */
#include "frontend/SceneLoading.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "engine/content/SceneLoad.h"
#include "engine/content/SceneSwitcher.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "frontend/LoadingScreen.h"

namespace frontend {
namespace {

// The loader stops at 0.9 once everything is read and only the activation remains.
constexpr float kLoadedProgress = 0.9f;

std::string FloatText(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

engine::Routine LoadAsynchronously(engine::World& world, int sceneIndex, engine::Ref<LoadingScreen> screen) {
  co_await engine::Seconds{kLeaveDelaySeconds};
  const std::shared_ptr<engine::SceneLoad> load =
      world.System<engine::SceneSwitcher>().LoadSceneInBackground(sceneIndex);
  load->activateWhenReady = false;
  while (!load->isDone()) {
    // Raw progress of 0.45 becomes 0.5 and 0.9 becomes 1; the clamp holds anything above 0.9 at 1.
    const float progress = std::clamp(load->progress() / kLoadedProgress, 0.0f, 1.0f);
    engine::Log::Info(FloatText(progress));
    if (screen) {
      screen->ShowProgress(progress);
    }
    // Loading cannot finish while activation is held back, so this line is what lets the loop end.
    load->activateWhenReady = progress >= 1;
    co_await engine::NextFrame{};
  }
}

}  // namespace frontend
