#include "tests/player/PlayerTestWorld.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <stdexcept>

#include "enemies/EnemyRegistration.h"
#include "engine/anim/AnimationRegistration.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/content/Content.h"
#include "engine/content/SceneLoader.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputRegistration.h"
#include "engine/nav/NavigationRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/RenderRegistration.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/UiSystem.h"
#include "frontend/FrontendRegistration.h"
#include "gameplay/GameplayRegistration.h"
#include "player/PlayerRegistration.h"
#include "weapons/WeaponRegistration.h"

namespace player_test {

TemporaryFolder::TemporaryFolder() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("varnhold-player-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

PlayerTestWorld::PlayerTestWorld() {
  engine::World& w = world();
  engine::RegisterAnimation(w);
  engine::RegisterRender(w);
  engine::RegisterUi(w);
  engine::RegisterPhysics(w);
  engine::RegisterInput(w);
  engine::RegisterAudio(w);
  engine::RegisterNavigation(w);  // the first level's enemies walk its navigation mesh
  RegisterPlayer(w);
  // The player template carries its health; the first level has its HUD and a damage dummy.
  RegisterGameplay(w);
  RegisterEnemies(w);
  RegisterFrontend(w);  // the levels carry the pause and options menus
  RegisterWeapons(w);   // the weapon HUD, the weapons the player carries, the development fire key
  store().Open(data.path());
  // As in the game: input first (it provides the look axes), then the UI that routes its pointers.
  (void)w.System<engine::InputManager>();
  (void)w.System<engine::UiSystem>();
}

void PlayerTestWorld::Load(const engine::Json& document) {
  engine::SceneLoader(world()).LoadInto(test.scene(), document, "test-scene.json");
}

engine::SceneObject& PlayerTestWorld::Find(const std::string& path) {
  engine::SceneObject* found = nullptr;
  world().VisitHierarchy([&](engine::SceneObject& object) {
    if (found == nullptr && object.HierarchyPath() == path) {
      found = &object;
    }
  });
  if (found == nullptr) {
    throw std::runtime_error("no object at " + path);
  }
  return *found;
}

}  // namespace player_test
