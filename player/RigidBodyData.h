#pragma once

#include "engine/content/ContentFwd.h"

namespace Varnhold::CharacterController {

// The body values the motor keeps on its object's rigid body.
struct RigidBodyData {
  float Mass = 1;             // kilograms, > 0
  float Drag = 0;             // 1/s, >= 0
  float AngularDrag = 0.05f;  // 1/s, >= 0

  static void Reflect(engine::TypeBuilder<RigidBodyData>& type);
};

}  // namespace Varnhold::CharacterController
