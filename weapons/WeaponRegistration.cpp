/*
 * Connects the weapon code to a world at start-up. It registers the weapon types with the world's
 * type registry, then hands the player's side a factory for its weapon object.
 */
#include "weapons/WeaponRegistration.h"

#include <memory>

#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "player/PlayerWeaponsSource.h"
#include "weapons/DevelopmentFireKey.h"
#include "weapons/HeldTrigger.h"
#include "weapons/HitImpact.h"
#include "weapons/ShooterWeapons.h"
#include "weapons/VHAmmoData.h"
#include "weapons/VHMeleeAttackEvent.h"
#include "weapons/VHPickUpAmmo.h"
#include "weapons/VHPlayerAudioHandler.h"
#include "weapons/VHUIManager.h"
#include "weapons/VHWeapon.h"
#include "weapons/VHWeaponData.h"
#include "weapons/WeaponRecoil.h"
#include "weapons/WeaponReloadEvent.h"

// Has to run before content that names these types is loaded. A new weapon component or data asset
// needs its own Register line here.
void RegisterWeapons(engine::World& world) {
  TypesOf(world)
      .Register<Varnhold::ThirdPersonController::VHWeaponData>()
      .Register<Varnhold::ThirdPersonController::VHAmmoData>()
      .Register<Varnhold::ThirdPersonController::VHUIManager>()
      .Register<Varnhold::ThirdPersonController::VHWeapon>()
      .Register<HitImpact>()
      .Register<WeaponRecoil>()
      .Register<Varnhold::ThirdPersonController::VHPickUpAmmo>()
      .Register<Varnhold::ThirdPersonController::VHPlayerAudioHandler>()
      .Register<WeaponReloadEvent>()
      .Register<VHMeleeAttackEvent>()
      .Register<DevelopmentFireKey>()
      .Register<HeldTrigger>();
  // Every player context gets its weapon side from here: the player's library cannot name it.
  world.System<Varnhold::ThirdPersonController::PlayerWeaponsSource>().Provide(
      [](Varnhold::ThirdPersonController::VHPlayerContext& context) {
        // Each call builds a separate ShooterWeapons for the given context and passes its
        // ownership to the caller. The lambda captures nothing, so it stays valid after this
        // function returns.
        return std::make_unique<Varnhold::ThirdPersonController::ShooterWeapons>(context);
      });
}
