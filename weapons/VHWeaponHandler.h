#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "weapons/VHWeaponPositionData.h"
#include "weapons/WeaponSlot.h"

namespace Varnhold::ThirdPersonController {

class VHPlayerContext;
class VHWeapon;

// Where the player's weapons go: the placement rules of a pick-up, attaching to the hand or a
// holster, dropping, the weapon in the hand, holstering and drawing during a switch, and the
// ammunition a reload moves into the magazine. Holds nothing: what each attachment point holds is
// read from the scene graph (its first active child). One per player, owned by its context.
class VHWeaponHandler {
 public:
  // Places the weapon the player stands at (the context's CurrentPickUpItem).
  void OnWeaponPickUP(VHPlayerContext& context);
  void EquipWeapon(VHWeapon& currentPickUpWeapon, const VHWeaponPositionData& data, engine::Transform& parent,
                   WeaponSlot slot, VHPlayerContext& context);
  void DropWeapon(VHPlayerContext& context, engine::SceneObject& weaponToDrop);
  // The weapon in the right hand, or none; shows the weapon HUD and the crosshair (hidden for a
  // melee weapon) while there is one and hides both while the hand is empty.
  [[nodiscard]] engine::Ref<VHWeapon> GetCurrentWeapon(VHPlayerContext& context);
  // The switch animation's holster (a weapon in the hand) or draw (empty hand) for holster
  // number `index`: 1 and 2 the primary holsters, 3 the secondary, 4 the melee one.
  void OnWeaponSwitch(VHPlayerContext& context, int index);
  // The magazine-in moment of a reload: moves rounds between the stack and the magazine so that
  // the magazine holds MagSize, or as many as the stack allows. A magazine above MagSize gives
  // its excess back.
  void OnMagIn(VHPlayerContext& context);

 private:
  void PlacePrimary(VHWeapon& weapon, int carried, VHPlayerContext& context);
  void PlaceSecondaryOrMelee(VHWeapon& weapon, int carried, engine::Transform* holster,
                             VHPlayerContext& context);
  void DropHeldIn(engine::Transform* attachment, VHPlayerContext& context);
};

}  // namespace Varnhold::ThirdPersonController
