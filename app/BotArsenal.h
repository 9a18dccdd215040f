#pragma once

#include <array>
#include <string>

namespace Varnhold::ThirdPersonController {
class VHPlayerContext;
class VHWeapon;
}  // namespace Varnhold::ThirdPersonController

namespace varnhold_app {

// The weapons the player carries, as the computer player weighs them: the one in the hand, the
// four holsters (read from the scene graph, as the weapon code does) and the rounds for each.
class BotArsenal {
 public:
  using VHWeapon = Varnhold::ThirdPersonController::VHWeapon;
  using VHPlayerContext = Varnhold::ThirdPersonController::VHPlayerContext;

  explicit BotArsenal(const VHPlayerContext& context);

  [[nodiscard]] const VHWeapon* held() const { return held_; }
  // Rounds in the magazine plus those carried for it; 0 for a melee weapon.
  [[nodiscard]] int Rounds(const VHWeapon& weapon) const;
  [[nodiscard]] int Carried(const std::string& ammoType) const;
  [[nodiscard]] static bool IsMelee(const VHWeapon& weapon);
  // Whether the hand holds something that can hurt: a firearm with rounds, or a melee weapon.
  [[nodiscard]] bool HeldCanFight() const;
  // The "Switch<N>" button (1..4) that draws the best holstered weapon that can fight (a firearm
  // with rounds before a melee weapon), or 0 when none can.
  [[nodiscard]] int BestHolster() const;
  // Whether any carried weapon (in the hand or a holster) is a firearm loading `ammoType`.
  [[nodiscard]] bool Loads(const std::string& ammoType) const;
  // Whether picking up `weapon` adds something: a kind of weapon not carried yet, or, for rifles,
  // a second one.
  [[nodiscard]] bool Wants(const VHWeapon& weapon) const;
  [[nodiscard]] bool HasFirearmWithRounds() const;

 private:
  [[nodiscard]] int CountOfType(const VHWeapon& like) const;
  // The weapon in the hand, then those in the holsters; an empty hand or holster is null.
  [[nodiscard]] std::array<const VHWeapon*, 5> Everything() const;

  const VHPlayerContext& context_;
  const VHWeapon* held_ = nullptr;
  std::array<const VHWeapon*, 4> holstered_{};  // by switch button, 1..4
};

}  // namespace varnhold_app
