#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Varnhold::CharacterController {

// Where and against what the motor tests for ground.
struct GroundCheckerData {
  engine::Ref<engine::Transform> GroundChecker;  // the test point, normally at the feet
  float Radius = 0.1f;                           // metres, > 0: radius of the test sphere
  engine::LayerMask Layer;                       // layers that count as ground

  static void Reflect(engine::TypeBuilder<GroundCheckerData>& type);
};

}  // namespace Varnhold::CharacterController
