/*
 * Gives content the names of the ambient, fog and sky values, and keeps the component listed in
 * the world's RenderSystem while it is enabled, from where SceneRenderer fetches it each frame for
 * its lighting and sky passes.
 */
#include "engine/render/SceneLighting.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void SceneLighting::Reflect(TypeBuilder<SceneLighting>& type) {
  type.Name("SceneLighting")
      .Field("ambientSkyColor", &SceneLighting::ambientSkyColor)
      .Field("ambientGroundColor", &SceneLighting::ambientGroundColor)
      .Field("ambientIntensity", &SceneLighting::ambientIntensity)
      .Field("fogColor", &SceneLighting::fogColor)
      .Field("fogDensity", &SceneLighting::fogDensity)
      .Field("drawSky", &SceneLighting::drawSky)
      .Field("skyColor", &SceneLighting::skyColor);
}

void SceneLighting::OnEnabled() {
  world().System<RenderSystem>().Add(*this);
}

void SceneLighting::OnDisabled() {
  world().System<RenderSystem>().Remove(*this);
}

}  // namespace engine
