/*
 * Ties the three body values to their names in content; a changed string no longer matches data
 * saved under the old name.
 */
#include "player/RigidBodyData.h"

#include "engine/content/TypeRegistry.h"
namespace Varnhold::CharacterController {

void RigidBodyData::Reflect(engine::TypeBuilder<RigidBodyData>& type) {
  type.Name("RigidBodyData")
      .Field("Mass", &RigidBodyData::Mass)
      .Field("Drag", &RigidBodyData::Drag)
      .Field("AngularDrag", &RigidBodyData::AngularDrag);
}

}  // namespace Varnhold::CharacterController
