/*
 * Builds a scene node and keeps its components and active state in step with the world. Components
 * added after construction pass through Attach, which sets their owner and id before the world is
 * told. Activity flows down the tree: SetActive changes the object's own flag, refreshes the
 * derived state below it, then reports to the world.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  SetInstanceId(world.NextInstanceId());
  // The transform bypasses Attach, so no ComponentAdded call is made for it.
  auto transform = std::make_unique<Transform>();
  transform->sceneObject_ = this;
  transform->SetInstanceId(world.NextInstanceId());
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
  // Components go in reverse order of creation; the transform, created first, goes last.
  while (!components_.empty()) {
    components_.pop_back();
  }
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= 32) {
    Log::Error("SetLayer: layer " + std::to_string(layer) + " is outside 0..31", this);
    return;
  }
  if (layer == layer_) {
    return;
  }
  layer_ = layer;
  transform_->TellLayerChanged();
}

void SceneObject::RefreshActiveInTree() {
  const Transform* parent = transform_->parent();
  // The parent's stored value already accounts for all higher ancestors.
  const bool active = activeFlag_ && (!parent || parent->sceneObject().activeInTree_);
  if (active == activeInTree_) {
    return;  // the descendants already agree with this object
  }
  // Stored before the recursion, because each child reads its parent's value.
  activeInTree_ = active;
  for (Transform* child : transform_->children()) {
    child->sceneObject().RefreshActiveInTree();
  }
}

void SceneObject::SetActive(bool active) {
  if (activeFlag_ == active) {
    return;
  }
  activeFlag_ = active;
  RefreshActiveInTree();
  // Reached even when an inactive ancestor leaves the effective state unchanged.
  world_->ActiveChanged(*this);
}

std::string SceneObject::HierarchyPath() const {
  std::string path = name_;
  for (const Transform* node = transform_->parent(); node; node = node->parent()) {
    path = node->sceneObject().name() + "/" + path;
  }
  return path;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
  // Taken before the move, which leaves the pointer empty.
  Component& added = *component;
  Attach(std::move(component));
  return added;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  component->sceneObject_ = this;
  component->SetInstanceId(world_->NextInstanceId());
  components_.push_back(std::move(component));
  world_->ComponentAdded(*components_.back());
}

}  // namespace engine
