#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameSteps.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of the scene hierarchy: name, tag, layer, active flag, components and a transform.
// Created by a Scene (or by World::Instantiate); owned by its scene.
class SceneObject final : public Object {
 public:
  SceneObject(World& world, std::string name);
  ~SceneObject() override;

  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  [[nodiscard]] int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31; anything else is logged and ignored

  [[nodiscard]] bool activeFlag() const { return activeFlag_; }
  // Active itself and every ancestor too; kept up to date by SetActive and re-parenting.
  [[nodiscard]] bool activeInTree() const { return activeInTree_; }
  void SetActive(bool active);

  [[nodiscard]] Transform& transform() const { return *transform_; }
  [[nodiscard]] World& world() const { return *world_; }
  [[nodiscard]] Scene* scene() const { return scene_; }
  [[nodiscard]] std::string DisplayName() const override { return name_; }
  // Names from the root down, separated by '/'; what dumps and references print.
  [[nodiscard]] std::string HierarchyPath() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->SetImplementedSteps(StepsImplementedBy<T>());
    T& added = *component;
    Attach(std::move(component));
    return added;
  }
  // Adds an already created component (content loading and copies use this).
  Component& AddComponent(std::unique_ptr<Component> component);

  // Components on this object, in order; Transform first.
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* found = As<T>(component.get()); found && !component->destroyRequested_) {
        return found;
      }
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    CollectComponents(found);
    return found;
  }
  // This object first, then its descendants depth-first; inactive ones only when asked.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInTree()) {
      return nullptr;
    }
    if (T* own = GetComponent<T>()) {
      return own;
    }
    for (Transform* child : transform_->children()) {
      if (T* found = child->sceneObject().GetComponentInChildren<T>(includeInactive)) {
        return found;
      }
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // This object first, then each ancestor.
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const Transform* node = transform_; node; node = node->parent()) {
      if (T* found = node->sceneObject().GetComponent<T>()) {
        return found;
      }
    }
    return nullptr;
  }

 private:
  friend class Scene;
  friend class World;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component);
  // A type nothing derives from is matched by its type id, which costs a pointer compare (the
  // game is one executable, so each type has one type_info); others need the cast.
  template <class T>
  [[nodiscard]] static T* As(Component* component) {
    if constexpr (std::is_final_v<T>) {
      return &typeid(*component) == &typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
      return dynamic_cast<T*>(component);
    }
  }
  // Recomputes activeInTree from the flag and the parent, and down the tree where it changed.
  void RefreshActiveInTree();
  template <class T>
  void CollectComponents(std::vector<T*>& found) const {
    for (const auto& component : components_) {
      if (auto* typed = As<T>(component.get()); typed && !component->destroyRequested_) {
        found.push_back(typed);
      }
    }
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInTree()) {
      return;
    }
    CollectComponents(found);
    for (Transform* child : transform_->children()) {
      child->sceneObject().CollectInChildren(found, includeInactive);
    }
  }

  World* world_;
  Scene* scene_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeFlag_ = true;
  bool activeInTree_ = true;
  bool destroyRequested_ = false;
  bool joiningSteps_ = false;  // the root of a new tree whose components the step lists have yet to take in
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
