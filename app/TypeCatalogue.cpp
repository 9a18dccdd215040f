#include "app/TypeCatalogue.h"

#include "engine/anim/AnimationRegistration.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/content/Content.h"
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
  engine::TypeRegistry& types = TypesOf(world);
  engine::RegisterPhysicsTypes(types);
  engine::RegisterNavigationTypes(types);
  engine::RegisterAnimationTypes(types);
  engine::RegisterRenderTypes(types);
  engine::RegisterUiTypes(types);
  engine::RegisterInputTypes(types);
  engine::RegisterAudioTypes(types);
  RegisterPlayerTypes(types);
  RegisterFrontendTypes(types);

  engine::RegisterPhysicsAssets(AssetsOf(world));
  engine::RegisterAnimationAssets(world);
  engine::RegisterRenderAssetLoaders(AssetsOf(world));
  engine::RegisterUiAssetLoaders(AssetsOf(world));
  engine::RegisterAudioAssets(world);
}

}  // namespace varnhold
