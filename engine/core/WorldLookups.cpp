// The world's lookups: walks of the hierarchy in its order, by tag, name, path or a test.
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

// Depth-first, stopping at the first object `stop` is true for; persistent objects come after
// every scene's. The walk calls itself directly: it covers every object of the scenes whenever the
// step lists are rebuilt, which under load is most frames.
template <class Stop>
SceneObject* World::WalkHierarchy(const Stop& stop) const {
  const auto walk = [&stop](const auto& self, SceneObject& object) -> SceneObject* {
    if (object.destroyRequested_) {
      return nullptr;
    }
    if (stop(object)) {
      return &object;
    }
    for (Transform* child : object.transform().children()) {
      if (SceneObject* found = self(self, child->sceneObject())) {
        return found;
      }
    }
    return nullptr;
  };
  const auto walkScene = [&](const Scene& scene) -> SceneObject* {
    for (SceneObject* root : scene.roots_) {
      if (SceneObject* found = walk(walk, *root)) {
        return found;
      }
    }
    return nullptr;
  };
  for (const auto& scene : scenes_) {
    if (scene.get() != persistentScene_) {
      if (SceneObject* found = walkScene(*scene)) {
        return found;
      }
    }
  }
  return persistentScene_ ? walkScene(*persistentScene_) : nullptr;
}

void World::VisitHierarchy(const std::function<void(SceneObject&)>& visit) const {
  (void)WalkHierarchy([&visit](SceneObject& object) {
    visit(object);
    return false;
  });
}

SceneObject* World::FindFirst(const std::function<bool(SceneObject&)>& matches) const {
  return WalkHierarchy(matches);
}

std::vector<std::size_t> World::HierarchyPosition(const SceneObject& object) const {
  std::vector<std::size_t> position;
  const Transform* node = &object.transform();
  for (; node->parent(); node = node->parent()) {
    const auto& siblings = node->parent()->children();
    position.push_back(
        static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), node) - siblings.begin()));
  }
  const SceneObject& root = node->sceneObject();
  const Scene* scene = root.scene();
  std::size_t rootIndex = 0;
  std::size_t sceneRank = scenes_.size();  // the persistent scene comes after every other
  if (scene) {
    rootIndex = static_cast<std::size_t>(std::find(scene->roots_.begin(), scene->roots_.end(), &root) -
                                         scene->roots_.begin());
    if (scene != persistentScene_) {
      sceneRank =
          static_cast<std::size_t>(std::find_if(scenes_.begin(), scenes_.end(),
                                                [&](const auto& entry) { return entry.get() == scene; }) -
                                   scenes_.begin());
    }
  }
  position.push_back(rootIndex);
  position.push_back(sceneRank);
  std::reverse(position.begin(), position.end());
  return position;
}

SceneObject* World::FindByTag(std::string_view tag) const {
  return FindFirst([&](SceneObject& object) { return object.CompareTag(tag) && object.activeInTree(); });
}

std::vector<SceneObject*> World::FindAllByTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  VisitHierarchy([&](SceneObject& object) {
    if (object.CompareTag(tag) && object.activeInTree()) {
      found.push_back(&object);
    }
  });
  return found;
}

SceneObject* World::Find(std::string_view nameOrPath) const {
  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  return FindFirst([&](SceneObject& object) {
    return (isPath ? object.HierarchyPath() == nameOrPath : object.name() == nameOrPath) &&
           object.activeInTree();
  });
}

}  // namespace engine
