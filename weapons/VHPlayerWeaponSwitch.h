#pragma once

#include "player/IState.h"

namespace Varnhold::ThirdPersonController {

class VHPlayerContext;

// Every frame with the Shooter ability: the first of "Switch1".."Switch4" that went down picks one
// of the sixteen switch animations from the weapon in the hand and the holsters' contents. The
// animation's events then move the weapons.
class VHPlayerWeaponSwitch : public IState {
 public:
  explicit VHPlayerWeaponSwitch(VHPlayerContext& context) : _context(&context) {}

  void Execute() override;

 private:
  // The switch trigger (1..16) for switch button 1..4, or 0 when the combination does nothing.
  [[nodiscard]] int TriggerFor(int button) const;

  VHPlayerContext* _context;
};

}  // namespace Varnhold::ThirdPersonController
