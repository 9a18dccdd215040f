#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Varnhold::ThirdPersonController {

class IState;
class VHItemPickUpManager;
class VHPlayerInventory;
class VHWeapon;
class VHWeaponHandler;

// The weapon side of one player as the player's own code sees it. The weapons library builds on
// the player's, so the player root and its context reach weapons only through here; the weapons
// library provides the one implementation (see PlayerWeaponsSource). Owned by the player context.
class PlayerWeapons {
 public:
  // What the player root reads of the weapon in its hand.
  struct HeldWeapon {
    bool melee = false;                        // its data's WeaponType is Melee
    int weaponIndex = 0;                       // its data's WeaponIndex
    float horizontalRecoil = 0;                // degrees per frame, the largest random pan
    float verticalRecoil = 0;                  // degrees per frame taken off the tilt
    engine::Transform* leftHandRef = nullptr;  // where the left hand grips it, or none
  };

  virtual ~PlayerWeapons() = default;

  [[nodiscard]] virtual VHPlayerInventory& Inventory() = 0;
  [[nodiscard]] virtual VHWeaponHandler& WeaponHandler() = 0;
  [[nodiscard]] virtual VHItemPickUpManager& PickUpManager() = 0;

  // Appends the Shooter ability's list states in the order they run.
  virtual void AddStates(std::vector<std::unique_ptr<IState>>& states) = 0;
  // The weapon in the right hand, or none; also shows or hides the weapon HUD and the crosshair.
  [[nodiscard]] virtual engine::Ref<VHWeapon> GetCurrentWeapon() = 0;
  [[nodiscard]] virtual HeldWeapon Describe(const VHWeapon& weapon) const = 0;
  // Refreshes the HUD panel of one weapon, or of every active weapon the player carries.
  virtual void UpdateAmmo(VHWeapon& weapon) = 0;
  virtual void UpdateAmmo() = 0;

  // The player root's animation events that act on weapons.
  virtual void OnItemEquip() = 0;
  virtual void OnWeaponSwitch(int index) = 0;
  virtual void OnMagOut() = 0;
  virtual void OnMagIn() = 0;
  virtual void OnBolt() = 0;
  virtual void OnMeleeAttack() = 0;
  virtual void CheckForEnemies(const engine::SceneObject& obj) = 0;

  // For state dumps: the weapon in the hand and the carried ammunition.
  [[nodiscard]] virtual nlohmann::json DescribeCurrentWeapon(const engine::Ref<VHWeapon>& weapon) const = 0;
  [[nodiscard]] virtual nlohmann::json DescribeInventory() const = 0;
};

}  // namespace Varnhold::ThirdPersonController
