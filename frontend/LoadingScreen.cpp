/*
 * Switches the loading panel on and writes one progress value to both its bar and its text, either
 * of which may be unset.
 */
#include "frontend/LoadingScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"

void LoadingScreen::Reflect(engine::TypeBuilder<LoadingScreen>& type) {
  type.Name("LoadingScreen")
      .Field("progressBar", &LoadingScreen::progressBar)
      .Field("progressText", &LoadingScreen::progressText)
      .Operation("Show", &LoadingScreen::Show);
}

void LoadingScreen::Show() {
  sceneObject().SetActive(true);
  ShowProgress(0);
}

void LoadingScreen::ShowProgress(float fraction) {
  const float clamped = std::clamp(fraction, 0.0f, 1.0f);
  if (progressBar) {
    progressBar->SetFillAmount(clamped);
  }
  if (progressText) {
    // Rounds to the nearest whole percent: 0.996 becomes 99.6 and reads "100 %", where a plain
    // cast would show 99.
    progressText->SetText(std::to_string(static_cast<int>(std::lround(clamped * 100))) + " %");
  }
}
