/*
 * Describes the crosshair record to the type registry, the live spread included, so content can
 * also give the size it starts from.
 */
#include "player/CrossHairSettings.h"

#include "engine/content/TypeRegistry.h"
namespace Varnhold::ThirdPersonController {

void CrossHairSettings::Reflect(engine::TypeBuilder<CrossHairSettings>& type) {
  type.Name("CrossHairSettings")
      .Field("CrossHair", &CrossHairSettings::CrossHair)
      .Field("CrossHairSpread", &CrossHairSettings::CrossHairSpread)
      .Field("MinSpread", &CrossHairSettings::MinSpread)
      .Field("MaxSpread", &CrossHairSettings::MaxSpread);
}

}  // namespace Varnhold::ThirdPersonController
