#include "app/TypeCatalogue.h"

#include "engine/anim/AnimationRegistration.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace varnhold {

void RegisterCatalogue(engine::World& world) {
  engine::TypeRegistry& types = world.types();
  engine::RegisterAnimationTypes(types);
  engine::RegisterRenderTypes(types);
  engine::RegisterUiTypes(types);

  engine::RegisterAnimationAssets(world);
  engine::RegisterRenderAssetLoaders(world.assets());
  engine::RegisterUiAssetLoaders(world.assets());
}

}  // namespace varnhold
