/*
 * Owns a scene's objects in one flat list, whatever their depth, while a second list of plain
 * pointers keeps the roots in order. CreateObject fills both lists before the world hears of the
 * object, and a dormant scene skips that call. Adopt and Release pass ownership in and out.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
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

std::vector<SceneObject*> Scene::rootObjects() const {
  return roots_;
}

SceneObject& Scene::CreateObject(std::string name) {
  SceneObject& object = Adopt(std::make_unique<SceneObject>(*world_, std::move(name)));
  roots_.push_back(&object);
  if (!dormant_) {
    world_->ObjectCreated(object);
  }
  return object;
}

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> object) {
  object->scene_ = this;
  objects_.push_back(std::move(object));
  return *objects_.back();
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
  RemoveRoot(object);
  auto found = std::find_if(objects_.begin(), objects_.end(), [&](const std::unique_ptr<SceneObject>& owned) {
    return owned.get() == &object;
  });
  // Null means this scene does not own the object.
  if (found == objects_.end()) {
    return nullptr;
  }
  // Moved out before the erase, which would otherwise destroy the object.
  std::unique_ptr<SceneObject> released = std::move(*found);
  objects_.erase(found);
  world_->HierarchyChanged();
  return released;
}

void Scene::AddRoot(SceneObject& object, int index) {
  // With three roots, index 3 inserts at the end; -1 and 4 append as well.
  if (index < 0 || index > static_cast<int>(roots_.size())) {
    roots_.push_back(&object);
  } else {
    roots_.insert(roots_.begin() + index, &object);
  }
}

void Scene::RemoveRoot(SceneObject& object) {
  std::erase(roots_, &object);
}

}  // namespace engine
