#pragma once

#include "engine/anim/HumanoidBoneMap.h"
#include "engine/core/Math.h"

namespace engine {

// How far a look-at turns the body, the head and the eyes toward a point.
struct LookAtSettings {
  float weight = 0;          // 0..1, scales everything below
  float bodyWeight = 0;      // 0..1, share of the turn taken by the spine, chest and upper chest
  float headWeight = 1;      // 0..1, how much of what is left the head turns
  float eyesWeight = 0;      // 0..1, how much the eyes turn the rest of the way
  float clampWeight = 0.5f;  // 0..1: 0 turns freely, 0.5 at most 90 degrees, 1 not at all
  Vector3 position{0};       // world point to look at
};

// Turns the humanoid bones that have a forward (+z) so that the head faces the point. The body
// bones share their part of the turn, so that the torso twists smoothly instead of at one joint.
void SolveLookAt(const HumanoidBoneMap& bones, const LookAtSettings& settings);

}  // namespace engine
