/*
 * Registers a light with its world's RenderSystem while it is enabled and exposes its settings to
 * content by name. OnEnabled and OnDisabled pair up, and the direction is read from the transform
 * on each call, so turning the object needs no update here.
 */
#include "engine/render/Light.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Light::Reflect(TypeBuilder<Light>& type) {
  type.Name("Light")
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("shadows", &Light::shadows)
      .Field("shadowStrength", &Light::shadowStrength)
      .Field("shadowBias", &Light::shadowBias);
}

void Light::OnEnabled() {
  world().System<RenderSystem>().Add(*this);
}

void Light::OnDisabled() {
  world().System<RenderSystem>().Remove(*this);
}

Vector3 Light::direction() const {
  return transform().forward();
}

}  // namespace engine
