/*
 * Keeps a single live instance and turns the clock's totals into a frame-rate label.
 */
#include "gameplay/GameManager.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void GameManager::Reflect(engine::TypeBuilder<GameManager>& type) {
  type.Name("GameManager").Field("display_Text", &GameManager::display_Text);
}

void GameManager::OnLoaded() {
  if (!Instace) {
    Instace = this;
  } else {
    // No return follows, so a duplicate sets the same frame cap too.
    Destroy(sceneObject());
  }
  world().application().frameRateCap = kTargetFrameRate;
}

void GameManager::OnFrame() {
  if (!display_Text) {
    return;
  }
  // Before any game time has passed there is no average yet; the label reads 0 then.
  const double seconds = time().time();
  // 600 frames in 8 seconds average 75; the cast below drops any fraction, so 59.9 reads 59.
  const double average = seconds > 0 ? static_cast<double>(time().frameCount()) / seconds : 0.0;
  display_Text->SetText(std::to_string(static_cast<long long>(average)) + " FPS");
}
