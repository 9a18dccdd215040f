#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Layers.h"

namespace Varnhold::ThirdPersonController {

// The player's tuning, shared by reference and never written at run time.
class VHPlayerData : public engine::DataAsset {
 public:
  float StartAnimTime = 0.3f;         // seconds, >= 0: damp time of "Hor"/"Ver" while moving
  float StopAnimTime = 0.15f;         // seconds, >= 0: damp time of "Hor"/"Ver" while stopping
  float AllowPlayerMovement = 0.05f;  // squared input length, 0..1: below or at it the player stands
  float DesireRotationSpeed = 0.1f;   // fraction per physics step, 0..1 (clamped): turn toward the camera
  float MoveSpeed = 0;                // metres per second at full input
  float JumpForce = 0;                // metres per second, upward speed given by a jump
  float Health = 0;                   // not read: the player's health belongs to the health component
  engine::LayerMask DamageLayer;      // what the aim ray and the melee sweep may hit

  static void Reflect(engine::TypeBuilder<VHPlayerData>& type);
};

}  // namespace Varnhold::ThirdPersonController
