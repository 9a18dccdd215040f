/*
 * Turns a live scene into the input of a mesh build. Both public functions go through VisitActive,
 * so they see the same objects in the same order. For each object, CollectNavMeshInput appends
 * collider triangles to one shared geometry and links to two parallel lists.
 */
#include "engine/nav/NavMeshSceneSource.h"

#include <functional>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

// Active objects of `scene` in hierarchy order, each with whether it belongs to an agent (is one
// or lies below one).
void VisitActive(Scene& scene, const std::function<void(SceneObject&, bool partOfAgent)>& visit) {
  // Held in a std::function so that it can call itself. An inactive object ends the walk for its
  // whole subtree. `partOfAgent` is passed by value, so an agent marks its descendants but not its
  // siblings.
  std::function<void(SceneObject&, bool)> walk = [&](SceneObject& object, bool partOfAgent) {
    if (!object.activeFlag()) {
      return;
    }
    partOfAgent = partOfAgent || object.GetComponent<NavAgent>() != nullptr;
    visit(object, partOfAgent);
    for (Transform* child : object.transform().children()) {
      walk(child->sceneObject(), partOfAgent);
    }
  };
  for (SceneObject* root : scene.rootObjects()) {
    walk(*root, false);
  }
}

bool IsLevelGeometry(const Collider& collider) {
  return collider.enabled() && collider.isStatic() && !collider.triggerVolume();
}

}  // namespace

std::vector<NavMeshSource*> FindSurfaces(Scene& scene) {
  std::vector<NavMeshSource*> surfaces;
  VisitActive(scene, [&](SceneObject& object, bool) {
    for (NavMeshSource* surface : object.GetComponents<NavMeshSource>()) {
      if (surface->enabled()) {
        surfaces.push_back(surface);
      }
    }
  });
  return surfaces;
}

NavMeshBuildInput CollectNavMeshInput(Scene& scene, const NavMeshSource& surface,
                                      std::vector<Ref<NavLink>>& linkSources) {
  NavMeshBuildInput input;
  input.settings = surface.buildSettings();
  // Entries left from an earlier build would shift the pairing with input.links.
  linkSources.clear();
  VisitActive(scene, [&](SceneObject& object, bool partOfAgent) {
    // An agent's own body is not level: baked in, it would cut a hole where the agent stands.
    if (!partOfAgent && surface.layerMask.Contains(object.layer())) {
      for (const Collider* collider : object.GetComponents<Collider>()) {
        if (IsLevelGeometry(*collider)) {
          // Taken before the append, so only this collider's triangles are tested as one solid.
          const auto first = static_cast<int>(input.geometry.triangleCount());
          collider->AppendWorldTriangles(input.geometry.vertices, input.geometry.indices);
          input.geometry.MarkIfConvexSolid(first);
        }
      }
    }
    // Outside the layer and agent test: links count on any layer, and on agents too.
    for (NavLink* link : object.GetComponents<NavLink>()) {
      if (link->enabled()) {
        // Both lists grow together, so input.links[i] comes from linkSources[i].
        input.links.push_back({link->startPosition(), link->endPosition(), link->biDirectional});
        linkSources.emplace_back(link);
      }
    }
  });
  return input;
}

}  // namespace engine
