#pragma once

#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The scene's surroundings: ambient light blended from the sky above to the ground below, and
// distance fog. The renderer uses the first enabled one, or these defaults without one.
class RenderSettings : public Component {
 public:
  Color ambientSkyColor{0.55f, 0.62f, 0.75f, 1};
  Color ambientGroundColor{0.32f, 0.29f, 0.26f, 1};
  float ambientIntensity = 0.6f;  // >= 0
  Color fogColor{0.62f, 0.68f, 0.76f, 1};
  float fogDensity = 0.004f;  // per metre, >= 0 (0 = no fog); exponential squared falloff

  static void Reflect(TypeBuilder<RenderSettings>& type);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
