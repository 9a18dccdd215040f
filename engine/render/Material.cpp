/*
 * Binds each of the material's listed members to the quoted name it goes by in content, so
 * renaming a C++ member keeps existing data readable as long as its string stays the same.
 */
#include "engine/render/Material.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

void Material::Reflect(TypeBuilder<Material>& type) {
  type.Name("Material")
      .Field("color", &Material::color)
      .Field("emission", &Material::emission)
      .Field("emissionIntensity", &Material::emissionIntensity)
      .Field("smoothness", &Material::smoothness)
      .Field("texture", &Material::texture)
      .Field("mapping", &Material::mapping)
      .Field("tiling", &Material::tiling)
      .Field("transparent", &Material::transparent)
      .Field("unlit", &Material::unlit)
      .Field("instanced", &Material::instanced);
}

}  // namespace engine
