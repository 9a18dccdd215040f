#pragma once

#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Layers.h"

// An enemy kind's tuning, shared by reference by every enemy of that kind and only read.
class AIData : public engine::DataAsset {
 public:
  float StartAnimTime = 0.1f;        // seconds, >= 0: damp time of "speed" while moving
  float StopAnimTime = 0.15f;        // seconds, >= 0: damp time of "speed" while stopping
  float Damage = 0;                  // health removed per blow, projectile hit or strike
  std::vector<std::string> Attacks;  // attack trigger parameters of the enemy's animator
  float Health = 0;                  // starting health, copied into the enemy's Health
  float Angle = 0;                   // degrees, 0..360: full width of the field of view
  float Radius = 0;                  // metres, >= 0: sight radius
  float StopDistance = 0;         // metres, >= 0: navigation stopping distance, base of the attack distance
  float WonderRange = 10;         // metres, >= 0: radius of random wandering
  engine::LayerMask TargetLayer;  // what the enemy attacks
  engine::LayerMask ObstructionMask;  // what blocks its sight
  float Speed = 0;                    // metres per second: navigation speed

  static void Reflect(engine::TypeBuilder<AIData>& type);
};
