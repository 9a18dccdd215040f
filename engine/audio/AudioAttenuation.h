#pragma once

namespace engine {

// How loud a source is heard at a distance from the listener.
namespace audio_attenuation {

// Full volume within `minDistance`, then falling as minDistance / distance, no further beyond
// `maxDistance`. Distances in metres; minDistance > 0, maxDistance >= minDistance.
[[nodiscard]] float DistanceGain(float distance, float minDistance, float maxDistance);

// `spatialMix` 0..1 mixes a flat sound (0) with a fully positional one (1).
[[nodiscard]] float SpatialGain(float spatialMix, float distance, float minDistance, float maxDistance);

}  // namespace audio_attenuation
}  // namespace engine
