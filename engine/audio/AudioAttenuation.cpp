/*
 * Turns a distance into a gain by an inverse law and blends that with a flat gain of 1.
 */
#include "engine/audio/AudioAttenuation.h"

#include <algorithm>
#include <cmath>

namespace engine::audio_attenuation {

float DistanceGain(float distance, float minDistance, float maxDistance) {
  const float nearest = std::max(minDistance, 1e-3f);
  const float farthest = std::max(maxDistance, nearest);
  const float clamped = std::clamp(std::isfinite(distance) ? distance : farthest, nearest, farthest);
  // With limits 2 and 10, distance 1 gives 2/2 = 1, 4 gives 0.5 and 50 gives 2/10 = 0.2.
  return nearest / clamped;
}

float SpatialGain(float spatialMix, float distance, float minDistance, float maxDistance) {
  const float blend = std::isfinite(spatialMix) ? std::clamp(spatialMix, 0.0f, 1.0f) : 0.0f;
  return (1 - blend) + blend * DistanceGain(distance, minDistance, maxDistance);
}

}  // namespace engine::audio_attenuation
