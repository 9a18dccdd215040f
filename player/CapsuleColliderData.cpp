/*
 * Describes the capsule record to the type registry, pairing each of its four settings with the
 * name it goes by in content.
 */
#include "player/CapsuleColliderData.h"

#include "engine/content/TypeRegistry.h"
namespace Varnhold::CharacterController {

void CapsuleColliderData::Reflect(engine::TypeBuilder<CapsuleColliderData>& type) {
  // The strings are separate from the member names, so renaming a member does not change them.
  type.Name("CapsuleColliderData")
      .Field("EnableCollider", &CapsuleColliderData::EnableCollider)
      .Field("Radius", &CapsuleColliderData::Radius)
      .Field("Height", &CapsuleColliderData::Height)
      .Field("Center", &CapsuleColliderData::Center);
}

}  // namespace Varnhold::CharacterController
