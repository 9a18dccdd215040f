#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"

namespace engine {

// Settings of the picture's last pass, on the camera's object: exposure and tone mapping, a
// little bloom around bright spots, and a vignette. The pass itself runs while the render
// options have post-processing on (the settings menu's switch); without this component it runs
// with these defaults.
class PostProcessing : public Component {
 public:
  float exposure = 1.0f;           // multiplier before tone mapping, > 0
  float bloomThreshold = 1.0f;     // linear brightness above which light blooms, >= 0
  float bloomIntensity = 0.35f;    // 0 = no bloom
  float vignetteIntensity = 0.3f;  // 0..1: darkening toward the corners

  static void Reflect(TypeBuilder<PostProcessing>& type);
};

}  // namespace engine
