/*
 * Starts a routine that waits seven seconds and then loads the scene it was given. The routine
 * takes the name by value, because it needs the string long after the call that started it has
 * returned.
 */
#include "frontend/LoadSceneName.h"

#include <utility>

#include "engine/content/SceneSwitcher.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"

namespace {
constexpr float kDelaySeconds = 7;
}

void LoadSceneName::Reflect(engine::TypeBuilder<LoadSceneName>& type) {
  type.Name("LoadSceneName").Operation("Load", &LoadSceneName::Load);
}

void LoadSceneName::Load(std::string index) {
  StartRoutine(LoadSceneAfterDelay(std::move(index)));
}

engine::Routine LoadSceneName::LoadSceneAfterDelay(std::string index) {
  co_await engine::Seconds{kDelaySeconds};
  world().System<engine::SceneSwitcher>().LoadScene(index);
}
