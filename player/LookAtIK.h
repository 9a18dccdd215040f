#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Varnhold::IKHepler {

// How the spine turns toward the aim target while a firearm is held.
struct LookAtIK {
  engine::Ref<engine::Transform> LookAt;  // the aim target
  engine::Ref<engine::Transform> Spine;   // the bone that turns
  engine::Vector3 SpineRotation{0};       // degrees, Euler z-x-y, added about the spine's own axes

  static void Reflect(engine::TypeBuilder<LookAtIK>& type);
};

}  // namespace Varnhold::IKHepler
