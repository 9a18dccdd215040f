/*
 * Registers mesh drawers with the RenderSystem while they are enabled and settles which material
 * each one draws with: its own instance, then the shared one, then a common default.
 */
#include "engine/render/Renderer.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

const Material& DefaultMaterial() {
  static const Material material;
  return material;
}

}  // namespace

void Renderer::Reflect(TypeBuilder<Renderer>& type) {
  type.Field("sharedMaterial", &Renderer::sharedMaterial)
      .Field("castShadows", &Renderer::castShadows)
      .Field("receiveShadows", &Renderer::receiveShadows);
}

void Renderer::OnEnabled() {
  world().System<RenderSystem>().Add(*this);
}

void Renderer::OnDisabled() {
  world().System<RenderSystem>().Remove(*this);
}

Material& Renderer::material() {
  if (!instance_) {
    // The copy is made once, so later changes to the shared material no longer reach this
    // renderer. Copying also keeps the default material unchanged.
    instance_ = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : DefaultMaterial());
  }
  return *instance_;
}

Matrix4 Renderer::drawMatrix() const {
  return transform().localToWorldMatrix();
}

const Material& Renderer::drawnMaterial() const {
  if (instance_) {
    return *instance_;
  }
  return sharedMaterial ? *sharedMaterial : DefaultMaterial();
}

}  // namespace engine
