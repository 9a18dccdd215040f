/*
 * Makes the render types known to one world. RegisterRender adds the types to the world's
 * TypeRegistry in a single chain, then gives its Assets the functions that load meshes and
 * textures. Both are looked up from the world passed in, so each world needs its own call.
 */
#include "engine/render/RenderRegistration.h"

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/GraphicsOptions.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/PanTiltAim.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/SkinnedMeshDrawer.h"
#include "engine/render/Texture.h"

namespace engine {

void RegisterRender(World& world) {
  TypeRegistry& types = TypesOf(world);
  types.Register<Camera>()
      .Register<FollowCamera>()
      .Register<PanTiltAim>()
      .Register<MeshDrawer>()
      .Register<SkinnedMeshDrawer>()
      .Register<Light>()
      .Register<SceneLighting>()
      .Register<PostProcessing>()
      .Register<GraphicsOptions>()
      .Register<ParticleSystem>()
      .Register<Material>();
  Assets& assets = AssetsOf(world);
  // Mesh and Texture are tied to their own static Load functions, whereas Material is registered
  // as a type above.
  assets.RegisterLoader<Mesh>(&Mesh::Load);
  assets.RegisterLoader<Texture>(&Texture::Load);
}

}  // namespace engine
