#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "player/PlayerWeapons.h"
#include "weapons/VHItemPickUpManager.h"
#include "weapons/VHPlayerInventory.h"
#include "weapons/VHWeaponHandler.h"

namespace Varnhold::ThirdPersonController {

class VHPlayerContext;

// The weapon side of one player: its inventory, weapon handler and pick-up manager, the Shooter
// states, and what the player root's weapon events do. Made for each player context by the
// weapons library's registration; lives as long as the context.
class ShooterWeapons : public PlayerWeapons {
 public:
  explicit ShooterWeapons(VHPlayerContext& context) : _context(&context) {}

  [[nodiscard]] VHPlayerInventory& Inventory() override { return _inventory; }
  [[nodiscard]] VHWeaponHandler& WeaponHandler() override { return _weaponHandler; }
  [[nodiscard]] VHItemPickUpManager& PickUpManager() override { return _pickUpManager; }

  void AddStates(std::vector<std::unique_ptr<IState>>& states) override;
  [[nodiscard]] engine::Ref<VHWeapon> GetCurrentWeapon() override;
  [[nodiscard]] HeldWeapon Describe(const VHWeapon& weapon) const override;
  void UpdateAmmo(VHWeapon& weapon) override;
  void UpdateAmmo() override;

  void OnItemEquip() override;
  void OnWeaponSwitch(int index) override;
  void OnMagOut() override;
  void OnMagIn() override;
  void OnBolt() override;
  void OnMeleeAttack() override;
  void CheckForEnemies(const engine::SceneObject& obj) override;

  [[nodiscard]] nlohmann::json DescribeCurrentWeapon(const engine::Ref<VHWeapon>& weapon) const override;
  [[nodiscard]] nlohmann::json DescribeInventory() const override;

 private:
  VHPlayerContext* _context;
  VHPlayerInventory _inventory;
  VHWeaponHandler _weaponHandler;
  VHItemPickUpManager _pickUpManager;
};

}  // namespace Varnhold::ThirdPersonController
