#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Math.h"

namespace Varnhold::CharacterController {

// The capsule the motor keeps on its object.
struct CapsuleColliderData {
  bool EnableCollider = true;       // whether the motor manages a capsule at all
  float Radius = 0.5f;              // metres, > 0
  float Height = 2;                 // metres, end to end, >= 0
  engine::Vector3 Center{0, 1, 0};  // metres, in the object's local space

  static void Reflect(engine::TypeBuilder<CapsuleColliderData>& type);
};

}  // namespace Varnhold::CharacterController
