/*
 * Describes the ground test's settings to the type registry: the test point, the sphere's radius
 * and the layer mask.
 */
#include "player/GroundCheckerData.h"

#include "engine/content/TypeRegistry.h"
namespace Varnhold::CharacterController {

void GroundCheckerData::Reflect(engine::TypeBuilder<GroundCheckerData>& type) {
  type.Name("GroundCheckerData")
      .Field("GroundChecker", &GroundCheckerData::GroundChecker)
      .Field("Radius", &GroundCheckerData::Radius)
      .Field("Layer", &GroundCheckerData::Layer);
}

}  // namespace Varnhold::CharacterController
