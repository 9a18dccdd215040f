/*
 * Binds each tuning field of the player asset to a registered name; the strings stand apart from
 * the C++ identifiers, so renaming a member leaves its registered name unchanged until the string
 * is edited too.
 */
#include "player/VHPlayerData.h"
#include "engine/content/TypeRegistry.h"

namespace Varnhold::ThirdPersonController {

void VHPlayerData::Reflect(engine::TypeBuilder<VHPlayerData>& type) {
  type.Name("VHPlayerData")
      .Field("StartAnimTime", &VHPlayerData::StartAnimTime)
      .Field("StopAnimTime", &VHPlayerData::StopAnimTime)
      .Field("AllowPlayerMovement", &VHPlayerData::AllowPlayerMovement)
      .Field("DesireRotationSpeed", &VHPlayerData::DesireRotationSpeed)
      .Field("MoveSpeed", &VHPlayerData::MoveSpeed)
      .Field("JumpForce", &VHPlayerData::JumpForce)
      .Field("Health", &VHPlayerData::Health)
      .Field("DamageLayer", &VHPlayerData::DamageLayer);
}

}  // namespace Varnhold::ThirdPersonController
