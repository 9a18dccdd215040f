#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"

// Has no fields and does nothing: weapon objects may carry it, and the player's recoil is worked
// out by the player root from the weapon's data instead.
class WeaponRecoil : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<WeaponRecoil>& type);
};
