#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace Varnhold::ThirdPersonController {
class VHWeapon;
}

// In the development view only (--dev): F pulls the trigger of the weapon in the player's right
// hand toward what the main camera looks at, as the weapon manager does with "Fire" (every frame
// while held for Auto, once per press for Semi), so firing can be watched before the manager exists.
class DevelopmentFireKey : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<DevelopmentFireKey>& type);

  void OnFrame() override;

 private:
  [[nodiscard]] Varnhold::ThirdPersonController::VHWeapon* WeaponInHand() const;
  [[nodiscard]] bool TriggerPulled(const Varnhold::ThirdPersonController::VHWeapon& weapon) const;
  // Where the camera's centre ray meets the damage layer within the weapon's range, else zero.
  [[nodiscard]] engine::Vector3 AimPoint(const Varnhold::ThirdPersonController::VHWeapon& weapon,
                                         engine::LayerMask damageLayer) const;
};
