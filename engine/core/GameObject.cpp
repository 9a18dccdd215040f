/*
 * Builds a game object around its transform, owns the components added later, and answers
 * questions about the hierarchy by walking up the transform's parents. The world hands out the
 * instance ids and is told when a component is attached or the object's own active flag changes.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  SetInstanceId(world.NextInstanceId());
  auto transform = std::make_unique<Transform>();
  // The transform is wired up by hand and not through Attach, so ComponentAdded is not called for
  // it.
  transform->gameObject_ = this;
  transform->SetInstanceId(world.NextInstanceId());
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Components go in reverse order of creation; the transform, created first, goes last.
  while (!components_.empty()) {
    components_.pop_back();
  }
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= 32) {
    Log::Error("SetLayer: layer " + std::to_string(layer) + " is outside 0..31", this);
    return;
  }
  layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* node = transform_; node; node = node->parent()) {
    if (!node->gameObject().activeSelf_) {
      return false;
    }
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) {
    return;
  }
  activeSelf_ = active;
  world_->ActiveChanged(*this);
}

// Parents are put in front one by one: "Wheel", then "Axle/Wheel", then "Car/Axle/Wheel".
std::string GameObject::HierarchyPath() const {
  std::string path = name_;
  for (const Transform* node = transform_->parent(); node; node = node->parent()) {
    path = node->gameObject().name() + "/" + path;
  }
  return path;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& added = *component;
  Attach(std::move(component));
  return added;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // Owner, id and place in the list are settled first, so ComponentAdded receives a fully attached
  // component.
  component->gameObject_ = this;
  component->SetInstanceId(world_->NextInstanceId());
  components_.push_back(std::move(component));
  world_->ComponentAdded(*components_.back());
}

}  // namespace engine
