/*
 * Passes one world to the registration function of each engine module, then to those of the game's
 * modules. A new module's types reach content only if its function is called here too.
 */
#include "app/TypeCatalogue.h"

#include "enemies/EnemyRegistration.h"
#include "engine/anim/AnimationRegistration.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputRegistration.h"
#include "engine/nav/NavigationRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/RenderRegistration.h"
#include "engine/ui/UiRegistration.h"
#include "frontend/FrontendRegistration.h"
#include "gameplay/GameplayRegistration.h"
#include "player/PlayerRegistration.h"
#include "weapons/WeaponRegistration.h"

namespace varnhold_app {

// Registration belongs to the world passed in, so a second world needs its own call, as in the
// benchmarks that build a world and then load a level.
void RegisterCatalogue(engine::World& world) {
  engine::RegisterPhysics(world);
  engine::RegisterNavigation(world);
  engine::RegisterAnimation(world);
  engine::RegisterRender(world);
  engine::RegisterUi(world);
  engine::RegisterInput(world);
  engine::RegisterAudio(world);
  RegisterPlayer(world);
  RegisterGameplay(world);
  RegisterEnemies(world);
  RegisterWeapons(world);
  RegisterFrontend(world);
}

}  // namespace varnhold_app
