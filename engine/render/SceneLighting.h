#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The scene's surroundings: ambient light blended from the sky above to the ground below,
// distance fog and, when `drawSky` is on, the sky itself in place of the camera's background
// colour: `skyColor` overhead fading to `fogColor` at the horizon (so distant surfaces sink into
// it), with a glow around the sun. The renderer uses the first enabled one, or these defaults
// without one.
class SceneLighting : public Component {
 public:
  static constexpr Color kDefaultAmbientSky{0.55f, 0.62f, 0.75f, 1};
  static constexpr Color kDefaultAmbientGround{0.32f, 0.29f, 0.26f, 1};
  static constexpr float kDefaultAmbientIntensity = 0.6f;
  static constexpr Color kDefaultFog{0.62f, 0.68f, 0.76f, 1};
  static constexpr float kDefaultFogDensity = 0.004f;
  static constexpr Color kDefaultSky{0.3f, 0.5f, 0.82f, 1};

  Color ambientSkyColor = kDefaultAmbientSky;
  Color ambientGroundColor = kDefaultAmbientGround;
  float ambientIntensity = kDefaultAmbientIntensity;  // >= 0
  Color fogColor = kDefaultFog;
  float fogDensity = kDefaultFogDensity;  // per metre, >= 0 (0 = no fog); exponential squared falloff
  bool drawSky = false;
  Color skyColor = kDefaultSky;  // straight up, when `drawSky`

  static void Reflect(TypeBuilder<SceneLighting>& type);

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
