#include "engine/nav/NavMeshSceneSource.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/OffMeshLink.h"

namespace engine {
namespace {

void VisitActive(Scene& scene, const std::function<void(GameObject&)>& visit) {
  std::function<void(GameObject&)> walk = [&](GameObject& object) {
    if (!object.activeSelf()) {
      return;
    }
    visit(object);
    for (Transform* child : object.transform().children()) {
      walk(child->gameObject());
    }
  };
  for (GameObject* root : scene.rootObjects()) {
    walk(*root);
  }
}

}  // namespace

std::vector<NavMeshSurface*> FindSurfaces(Scene& scene) {
  std::vector<NavMeshSurface*> surfaces;
  VisitActive(scene, [&](GameObject& object) {
    for (NavMeshSurface* surface : object.GetComponents<NavMeshSurface>()) {
      if (surface->enabled()) {
        surfaces.push_back(surface);
      }
    }
  });
  return surfaces;
}

NavMeshBuildInput CollectNavMeshInput(Scene& scene, const NavMeshSurface& surface,
                                      std::vector<Ref<OffMeshLink>>& linkSources) {
  NavMeshBuildInput input;
  input.settings = surface.buildSettings();
  linkSources.clear();
  VisitActive(scene, [&](GameObject& object) {
    for (OffMeshLink* link : object.GetComponents<OffMeshLink>()) {
      if (link->enabled()) {
        input.links.push_back({link->startPosition(), link->endPosition(), link->biDirectional});
        linkSources.emplace_back(link);
      }
    }
  });
  return input;
}

}  // namespace engine
