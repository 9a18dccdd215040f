#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Varnhold::ThirdPersonController {
class VHWeapon;
}

// A trigger held down without a player: every frame it pulls the trigger of the weapon on its own
// object toward `aimPoint`, as the weapon manager does for an automatic weapon while "Fire" is
// held, and tops the magazine up when it runs dry, as a reload would. The stress scene's firing
// line is made of these, so shots, cases and impact effects keep coming however long it runs.
class HeldTrigger : public engine::Component {
 public:
  engine::Ref<engine::Transform> aimPoint;  // where the shots go; none holds fire
  engine::LayerMask damageLayer;            // what the bullets see

  static void Reflect(engine::TypeBuilder<HeldTrigger>& type);

  void OnBegin() override;
  void OnFrame() override;

 private:
  engine::Ref<Varnhold::ThirdPersonController::VHWeapon> weapon;
};
