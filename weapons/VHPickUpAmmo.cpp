/*
 * Registers an ammunition item's asset and round count, and takes the prompt's icon and name from
 * that shared asset, so _data has to be set before either getter runs.
 */
#include "weapons/VHPickUpAmmo.h"

#include "engine/content/TypeRegistry.h"

namespace Varnhold::ThirdPersonController {

void VHPickUpAmmo::Reflect(engine::TypeBuilder<VHPickUpAmmo>& type) {
  type.Name("VHPickUpAmmo").Field("_data", &VHPickUpAmmo::_data).Field("_ammount", &VHPickUpAmmo::_ammount);
}

engine::AssetRef<engine::Sprite> VHPickUpAmmo::GetItemImage() const {
  return _data->AmmoImage;
}

std::string VHPickUpAmmo::GetItemName() const {
  return _data->AmmoType;
}

}  // namespace Varnhold::ThirdPersonController
