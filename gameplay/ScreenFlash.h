#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/content/EditorEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

// A full-screen overlay that tells the player health changed: after `fadeDelay` its canvas
// group's alpha rises from 0 toward 1 over `fadeDuration` and drops to 0 at the end. Both waits
// run on the scaled clock, so a pause holds the flash where it is. The hurt and the heal overlay
// are this same flash with different pictures.
class ScreenFlash : public engine::Component {
 public:
  engine::Ref<engine::Image> damageImage;  // its object carries the canvas group
  float fadeDuration = 0.5f;               // seconds, >= 0: length of the visible flash
  float fadeDelay = 0.1f;                  // seconds, >= 0: pause before the flash starts
  // Raised by every ShowDamageEffect, also one that finds a flash running: each change of health
  // is heard (content binds a sound to it) though two close ones show as one flash.
  engine::EditorEvent onShow;

  static void Reflect(engine::TypeBuilder<ScreenFlash>& type);

  // Starts one flash; a call while one runs neither restarts nor lengthens it.
  void ShowDamageEffect();

  [[nodiscard]] bool fading() const { return isFading; }
  [[nodiscard]] float alpha() const { return canvasGroup ? canvasGroup->alpha() : 0.0f; }

  void OnBegin() override;

 private:
  engine::Routine DamageEffectRoutine();
  void SetAlpha(float alpha);

  engine::Ref<engine::CanvasGroup> canvasGroup;  // found at creation on damageImage's object
  float fadeTimer = 0;                           // seconds of flash left
  bool isFading = false;                         // from the call until the flash has ended
};
