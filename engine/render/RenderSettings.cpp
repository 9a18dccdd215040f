/*
 * Maps five ambient and fog values to the names that content uses, and ties the component's
 * registration with the world's RenderSystem to being enabled: OnEnable hands it over and
 * OnDisable takes it back.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& type) {
  type.Name("RenderSettings")
      .Field("ambientSkyColor", &RenderSettings::ambientSkyColor)
      .Field("ambientGroundColor", &RenderSettings::ambientGroundColor)
      .Field("ambientIntensity", &RenderSettings::ambientIntensity)
      .Field("fogColor", &RenderSettings::fogColor)
      .Field("fogDensity", &RenderSettings::fogDensity);
}

void RenderSettings::OnEnable() {
  world().System<RenderSystem>().Add(*this);
}

void RenderSettings::OnDisable() {
  world().System<RenderSystem>().Remove(*this);
}

}  // namespace engine
