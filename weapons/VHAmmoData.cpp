/*
 * Registers the ammunition asset's type name and its two fields, the key and the icon, for
 * reflection.
 */
#include "weapons/VHAmmoData.h"

#include "engine/content/TypeRegistry.h"

namespace Varnhold::ThirdPersonController {

void VHAmmoData::Reflect(engine::TypeBuilder<VHAmmoData>& type) {
  type.Name("VHAmmoData").Field("AmmoType", &VHAmmoData::AmmoType).Field("AmmoImage", &VHAmmoData::AmmoImage);
}

}  // namespace Varnhold::ThirdPersonController
