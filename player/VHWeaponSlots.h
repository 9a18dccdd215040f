#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Varnhold::ThirdPersonController {

// The player's five weapon attachment points, any of which may be none. What each holds is read
// from the scene graph (its first active child), never stored here.
struct VHWeaponSlots {
  engine::Ref<engine::Transform> RightHandReference;
  engine::Ref<engine::Transform> PrimarySlot1;
  engine::Ref<engine::Transform> PrimarySlot2;
  engine::Ref<engine::Transform> SecondarySlot;
  engine::Ref<engine::Transform> MeleeSlot;
};

}  // namespace Varnhold::ThirdPersonController
