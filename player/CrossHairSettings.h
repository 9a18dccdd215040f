#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"

namespace Varnhold::ThirdPersonController {

// The crosshair element and its size limits. CrossHairSpread is the live size: the movement opens
// and closes it, the firing weapon opens it and resizes the element to it.
struct CrossHairSettings {
  engine::Ref<engine::UiRect> CrossHair;
  float CrossHairSpread = 0;  // pixels, width and height of the element
  float MinSpread = 0;        // pixels, the size standing still
  float MaxSpread = 0;        // pixels, the size while moving

  static void Reflect(engine::TypeBuilder<CrossHairSettings>& type);
};

}  // namespace Varnhold::ThirdPersonController
