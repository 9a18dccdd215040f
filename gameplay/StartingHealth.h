#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"

// Gives the scene's player another starting (and greatest) health than its template's, when the
// scene has loaded and before the player's first frame. The stress scene's player outlasts fifty
// enemies with it for as long as a measurement takes.
class StartingHealth : public engine::Component {
 public:
  float health = 100;  // > 0: the player's maxHealth, which is also its starting health

  static void Reflect(engine::TypeBuilder<StartingHealth>& type);

  void OnLoaded() override;
};
