/*
 * Describes the spine-aiming record to the type registry: its two transforms and the extra
 * rotation in degrees.
 */
#include "player/LookAtIK.h"

#include "engine/content/TypeRegistry.h"
namespace Varnhold::IKHepler {

void LookAtIK::Reflect(engine::TypeBuilder<LookAtIK>& type) {
  type.Name("LookAtIK")
      .Field("LookAt", &LookAtIK::LookAt)
      .Field("Spine", &LookAtIK::Spine)
      .Field("SpineRotation", &LookAtIK::SpineRotation);
}

}  // namespace Varnhold::IKHepler
