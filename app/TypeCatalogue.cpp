#include "app/TypeCatalogue.h"

#include "engine/anim/AnimationRegistration.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputRegistration.h"
#include "engine/nav/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "frontend/FrontendTypes.h"
#include "player/PlayerTypes.h"

namespace varnhold {

void RegisterCatalogue(engine::World& world) {
  engine::TypeRegistry& types = world.types();
  engine::RegisterPhysicsTypes(types);
  engine::RegisterNavigationTypes(types);
  engine::RegisterAnimationTypes(types);
  engine::RegisterRenderTypes(types);
  engine::RegisterUiTypes(types);
  engine::RegisterInputTypes(types);
  engine::RegisterAudioTypes(types);
  RegisterPlayerTypes(types);
  RegisterFrontendTypes(types);

  engine::RegisterPhysicsAssets(world.assets());
  engine::RegisterAnimationAssets(world);
  engine::RegisterRenderAssetLoaders(world.assets());
  engine::RegisterUiAssetLoaders(world.assets());
  engine::RegisterAudioAssets(world);
}

}  // namespace varnhold
