#include "tests/player/PlayerTestWorld.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <stdexcept>

#include "engine/anim/AnimationRegistration.h"
#include "engine/content/Content.h"
#include "engine/content/SceneLoader.h"
#include "engine/input/InputManager.h"
#include "engine/input/InputRegistration.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "frontend/FrontendTypes.h"
#include "player/PlayerTypes.h"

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
  engine::TypeRegistry& types = TypesOf(w);
  engine::RegisterAnimationTypes(types);
  engine::RegisterRenderTypes(types);
  engine::RegisterUiTypes(types);
  engine::RegisterPhysicsTypes(types);
  engine::RegisterInputTypes(types);
  RegisterPlayerTypes(types);
  RegisterFrontendTypes(types);  // the levels carry the pause and options menus
  engine::RegisterAnimationAssets(w);
  engine::RegisterRenderAssetLoaders(AssetsOf(w));
  engine::RegisterUiAssetLoaders(AssetsOf(w));
  engine::RegisterPhysicsAssets(AssetsOf(w));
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
