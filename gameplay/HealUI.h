#pragma once

#include "engine/content/ContentFwd.h"
#include "gameplay/ScreenFlash.h"

// The overlay that flashes when the player picked up health; one per scene, found by type.
class HealUI final : public ScreenFlash {
 public:
  static void Reflect(engine::TypeBuilder<HealUI>& type);
};
