#pragma once

#include "engine/content/ContentFwd.h"
#include "gameplay/ScreenFlash.h"

// The overlay that flashes when the player took damage (falls, hit boxes, projectiles); one per scene, found
// by type.
class HurtUI final : public ScreenFlash {
 public:
  static void Reflect(engine::TypeBuilder<HurtUI>& type);
};
