/*
 * Sets up yards for enemy tests out of solid blocks, navigation links, a navigation mesh, enemies
 * copied from templates and a player on the layer named Player. The constructor registers the
 * app's types before anything is loaded from a template. Blocks have to be placed before
 * BuildNavMesh for the mesh to cover them. StandIn and CopiesOf belong together: one makes a named
 * original for a spawner or drop to copy, the other finds the copies by that name.
 */
#include "tests/enemies/EnemyYard.h"

#include "app/TypeCatalogue.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"

namespace enemy_test {

EnemyYard::EnemyYard(float frameTime) : GameplayYard(frameTime) {
  varnhold_app::RegisterCatalogue(world());
  // Built meshes are cached in this yard's own directory, apart from any other cache.
  world().System<engine::NavigationSystem>().SetCacheDirectory(navigationCache_.path());
}

engine::SceneObject& EnemyYard::Block(const std::string& name, const engine::Vector3& topCenter,
                                      const engine::Vector3& size, const std::string& tag) {
  // Callers give the centre of the top face, where feet stand, while the box is centred on its
  // object. A top at y = 0 and a height of 1 put the object at y = -0.5.
  engine::SceneObject& block = test.Create(name, topCenter - engine::Vector3(0, size.y / 2, 0));
  block.AddComponent<engine::BoxCollider>().SetSize(size);
  block.SetTag(tag);
  return block;
}

engine::SceneObject& EnemyYard::Link(const engine::Vector3& start, const engine::Vector3& end,
                                     bool biDirectional) {
  engine::SceneObject& object = test.Create("Link");
  auto& link = object.AddComponent<engine::NavLink>();
  link.startPoint = start;
  link.endPoint = end;
  link.biDirectional = biDirectional;
  return object;
}

bool EnemyYard::BuildNavMesh(engine::LayerMask walkable) {
  // An existing source is reused with its own mask, so `walkable` counts only when the world has
  // none yet.
  if (world().FindFirst<engine::NavMeshSource>() == nullptr) {
    test.Create("Navigation").AddComponent<engine::NavMeshSource>().layerMask = walkable;
  }
  return world().System<engine::NavigationSystem>().BuildNavMesh(test.scene());
}

engine::SceneObject& EnemyYard::Spawn(const std::string& path, const engine::Vector3& position,
                                      float heading) {
  const auto original = engine::AssetsOf(world()).Load<engine::SceneObject>("templates/" + path);
  return engine::Instantiate(world(), *original, position, engine::math::Euler(0, heading, 0));
}

PlayerHealth& EnemyYard::VisiblePlayer(const engine::Vector3& feet) {
  PlayerHealth& player = Player(feet);
  // The project settings must define a layer named Player, because the result of the lookup is
  // dereferenced directly.
  player.sceneObject().SetLayer(*engine::ProjectOf(world()).layers().Find("Player"));
  return player;
}

engine::AssetRef<engine::SceneObject> EnemyYard::StandIn(const std::string& name) {
  engine::SceneObject& original = test.Create(name);
  // Inactive, so that the original takes no part in the run itself.
  original.SetActive(false);
  // The scene owns the object; the reference only points at it.
  return {std::shared_ptr<engine::SceneObject>(&original, [](engine::SceneObject*) {}), name};
}

std::vector<engine::SceneObject*> EnemyYard::CopiesOf(const engine::AssetRef<engine::SceneObject>& standIn) {
  std::vector<engine::SceneObject*> copies;
  test.world().VisitHierarchy([&](engine::SceneObject& object) {
    // The original is left out by address and copies are known by name alone, so no unrelated
    // object may share that name.
    if (&object != standIn.Get() && object.name() == standIn->name()) {
      copies.push_back(&object);
    }
  });
  return copies;
}

}  // namespace enemy_test
