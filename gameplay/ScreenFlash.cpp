/*
 * Plays a timed alpha ramp on a canvas group. ShowDamageEffect sets the timer and starts the
 * routine, which counts it down frame by frame; isFading admits one routine at a time, so the two
 * never fight over the timer or the alpha.
 */
#include "gameplay/ScreenFlash.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

void ScreenFlash::Reflect(engine::TypeBuilder<ScreenFlash>& type) {
  type.Field("damageImage", &ScreenFlash::damageImage)
      .Field("fadeDuration", &ScreenFlash::fadeDuration)
      .Field("fadeDelay", &ScreenFlash::fadeDelay)
      .Field("onShow", &ScreenFlash::onShow)
      .Field("canvasGroup", &ScreenFlash::canvasGroup)
      .Field("fadeTimer", &ScreenFlash::fadeTimer)
      .Field("isFading", &ScreenFlash::isFading)
      .Operation("ShowDamageEffect", &ScreenFlash::ShowDamageEffect);
}

void ScreenFlash::OnBegin() {
  if (damageImage) {
    canvasGroup = damageImage->sceneObject().GetComponent<engine::CanvasGroup>();
  }
  SetAlpha(0);
}

void ScreenFlash::ShowDamageEffect() {
  onShow.Raise();
  if (isFading) {
    return;
  }
  isFading = true;
  fadeTimer = fadeDuration;
  StartRoutine(DamageEffectRoutine());
}

engine::Routine ScreenFlash::DamageEffectRoutine() {
  co_await engine::Seconds{fadeDelay};
  while (fadeTimer > 0) {
    // With a duration of 0.5, a timer of 0.5 gives alpha 0 and 0.1 gives 0.8. A duration of 0
    // never enters the loop, so nothing is divided by it.
    SetAlpha(1 - fadeTimer / fadeDuration);
    fadeTimer -= time().deltaTime();
    co_await engine::NextFrame{};
  }
  SetAlpha(0);
  isFading = false;
}

void ScreenFlash::SetAlpha(float alpha) {
  // Without a canvas group there is nothing to flash; the callers go on regardless.
  if (canvasGroup) {
    canvasGroup->SetAlpha(alpha);
  }
}
