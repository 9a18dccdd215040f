/*
 * Fires the weapon on its own object each frame, whatever its fire type. The weapon is looked up
 * once in OnBegin, so one added later is not picked up.
 */
#include "weapons/HeldTrigger.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "weapons/VHWeapon.h"

using Varnhold::ThirdPersonController::VHWeapon;

void HeldTrigger::Reflect(engine::TypeBuilder<HeldTrigger>& type) {
  type.Name("HeldTrigger")
      .Field("aimPoint", &HeldTrigger::aimPoint)
      .Field("damageLayer", &HeldTrigger::damageLayer)
      .Working("weapon", &HeldTrigger::weapon);
}

void HeldTrigger::OnBegin() {
  weapon = sceneObject().GetComponent<VHWeapon>();
}

void HeldTrigger::OnFrame() {
  if (!weapon || !weapon->Data || !aimPoint) {
    return;
  }
  // Refilling comes before firing, so a dry magazine is topped up within the same frame.
  if (weapon->CurrentAmmo() == 0) {
    weapon->AddAmmo(weapon->Data->MagSize);
  }
  weapon->Fire(aimPoint->position(), damageLayer);
}
