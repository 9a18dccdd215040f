/*
 * Waits inside a routine for two seconds, then asks the scene switcher for scene 0; LoadLevelS
 * only starts that routine and does not wait for it.
 */
#include "frontend/LoadLevel.h"

#include "engine/content/SceneSwitcher.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"

namespace {
constexpr float kDelaySeconds = 2;
}

void LoadLevel::Reflect(engine::TypeBuilder<LoadLevel>& type) {
  type.Name("LoadLevel").Operation("LoadLevelS", &LoadLevel::LoadLevelS);
}

void LoadLevel::LoadLevelS() {
  StartRoutine(TimeLoad());
}

engine::Routine LoadLevel::TimeLoad() {
  co_await engine::Seconds{kDelaySeconds};
  world().System<engine::SceneSwitcher>().LoadScene(0);
}
