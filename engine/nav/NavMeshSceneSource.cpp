#include "engine/nav/NavMeshSceneSource.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

// Active objects of `scene` in hierarchy order, each with whether it belongs to an agent (is one
// or lies below one).
void VisitActive(Scene& scene, const std::function<void(GameObject&, bool partOfAgent)>& visit) {
  std::function<void(GameObject&, bool)> walk = [&](GameObject& object, bool partOfAgent) {
    if (!object.activeSelf()) {
      return;
    }
    partOfAgent = partOfAgent || object.GetComponent<NavMeshAgent>() != nullptr;
    visit(object, partOfAgent);
    for (Transform* child : object.transform().children()) {
      walk(child->gameObject(), partOfAgent);
    }
  };
  for (GameObject* root : scene.rootObjects()) {
    walk(*root, false);
  }
}

bool IsLevelGeometry(const Collider& collider) {
  return collider.enabled() && collider.isStatic() && !collider.isTrigger();
}

}  // namespace

std::vector<NavMeshSurface*> FindSurfaces(Scene& scene) {
  std::vector<NavMeshSurface*> surfaces;
  VisitActive(scene, [&](GameObject& object, bool) {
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
  VisitActive(scene, [&](GameObject& object, bool partOfAgent) {
    // An agent's own body is not level: baked in, it would cut a hole where the agent stands.
    if (!partOfAgent && surface.layerMask.Contains(object.layer())) {
      for (const Collider* collider : object.GetComponents<Collider>()) {
        if (IsLevelGeometry(*collider)) {
          const auto first = static_cast<int>(input.geometry.triangleCount());
          collider->AppendWorldTriangles(input.geometry.vertices, input.geometry.indices);
          input.geometry.MarkIfConvexSolid(first);
        }
      }
    }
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
