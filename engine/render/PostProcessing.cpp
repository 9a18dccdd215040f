/*
 * Registers PostProcessing under its name and ties each of its four settings to a string key,
 * separate from the C++ member's own name.
 */
#include "engine/render/PostProcessing.h"

#include "engine/content/TypeRegistry.h"
namespace engine {

void PostProcessing::Reflect(TypeBuilder<PostProcessing>& type) {
  type.Name("PostProcessing")
      .Field("exposure", &PostProcessing::exposure)
      .Field("bloomThreshold", &PostProcessing::bloomThreshold)
      .Field("bloomIntensity", &PostProcessing::bloomIntensity)
      .Field("vignetteIntensity", &PostProcessing::vignetteIntensity);
}

}  // namespace engine
