#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Scene::Scene(World& world, std::string name, int buildIndex, bool dormant)
    : world_(&world), name_(std::move(name)), buildIndex_(buildIndex), dormant_(dormant) {}

Scene::~Scene() {
  // Children first, so that no transform outlives the parent it points at.
  roots_.clear();
  while (!objects_.empty()) {
    objects_.pop_back();
  }
}

std::vector<GameObject*> Scene::rootObjects() const {
  return roots_;
}

GameObject& Scene::CreateObject(std::string name) {
  GameObject& object = Adopt(std::make_unique<GameObject>(*world_, std::move(name)));
  AddRoot(object);
  return object;
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  objects_.push_back(std::move(object));
  if (!dormant_) {
    world_->HierarchyChanged();
  }
  return *objects_.back();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  RemoveRoot(object);
  auto found = std::find_if(objects_.begin(), objects_.end(),
                            [&](const std::unique_ptr<GameObject>& owned) { return owned.get() == &object; });
  if (found == objects_.end()) {
    return nullptr;
  }
  std::unique_ptr<GameObject> released = std::move(*found);
  objects_.erase(found);
  world_->HierarchyChanged();
  return released;
}

void Scene::AddRoot(GameObject& object, int index) {
  if (index < 0 || index > static_cast<int>(roots_.size())) {
    roots_.push_back(&object);
  } else {
    roots_.insert(roots_.begin() + index, &object);
  }
  world_->HierarchyChanged();
}

void Scene::RemoveRoot(GameObject& object) {
  std::erase(roots_, &object);
  world_->HierarchyChanged();
}

}  // namespace engine
