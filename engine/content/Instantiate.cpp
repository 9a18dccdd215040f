#include "engine/content/Instantiate.h"

#include <utility>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/FieldContext.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// One copy being made: the tree is built first, with every original mapped to its copy, so that
// the fields copied afterwards can point references into the copy.
class TreeCopy {
 public:
  explicit TreeCopy(World& world) : types_(TypesOf(world)) {}

  SceneObject& CopyObject(const SceneObject& original, Scene& scene, Transform* parent) {
    SceneObject& copy = scene.CreateObject(original.name());
    copy.SetTag(original.tag());
    copy.SetLayer(original.layer());
    copy.SetActive(original.activeFlag());
    copy.transform().CopyLocalPlacement(original.transform());
    if (parent) {
      copy.transform().SetParent(parent, false);
    }
    context_.Map(&original, &copy);
    context_.Map(&original.transform(), &copy.transform());
    for (const auto& component : original.components()) {
      if (component.get() != &original.transform() && !component->destroyRequested()) {
        CopyComponent(*component, copy);
      }
    }
    for (const Transform* child : original.transform().children()) {
      CopyObject(child->sceneObject(), scene, &copy.transform());
    }
    return copy;
  }

  void CopyFields() {
    for (const auto& [from, to] : pairs_) {
      // Fields live at the reflected class's address, which need not be the Component base's.
      const TypeInfo* info = types_.FindFor(*from);
      const void* source = info->FieldsOf(*from);
      void* target = info->FieldsOf(*to);
      for (const FieldInfo& field : info->fields) {
        field.copy(source, target, context_);
      }
    }
  }

 private:
  void CopyComponent(const Component& component, SceneObject& copy) {
    const TypeInfo* info = types_.FindFor(component);
    if (!info || !info->createComponent) {
      Log::Error("Instantiate: " + DemangledTypeName(typeid(component)) +
                     " is not registered with the type registry and was left out of the copy",
                 &component.sceneObject());
      return;
    }
    Component& made = copy.AddComponent(info->createComponent());
    made.SetEnabled(component.enabled());
    context_.Map(&component, &made);
    pairs_.emplace_back(&component, &made);
  }

  const TypeRegistry& types_;
  CopyContext context_;
  std::vector<std::pair<const Component*, Component*>> pairs_;
};

// Runs `copy` with waking deferred, then wakes the copy unless the world defers it anyway.
template <class MakeCopy>
SceneObject& CopyThenWake(World& world, MakeCopy copy) {
  const bool deferred = world.awakeDeferred();
  world.SetDeferAwake(true);
  SceneObject& made = copy();
  world.SetDeferAwake(deferred);
  if (!deferred) {
    world.AwakeTree(made);
  }
  return made;
}

}  // namespace

SceneObject& Instantiate(World& world, const SceneObject& original, Transform* parent) {
  return CopyThenWake(world, [&]() -> SceneObject& {
    Scene& scene = parent ? *parent->sceneObject().scene() : world.activeScene();
    TreeCopy copy(world);
    SceneObject& root = copy.CopyObject(original, scene, parent);
    copy.CopyFields();
    return root;
  });
}

SceneObject& Instantiate(World& world, const SceneObject& original, const Vector3& position,
                         const Quaternion& rotation, Transform* parent) {
  // Placed before waking so that OnLoaded sees the final placement.
  return CopyThenWake(world, [&]() -> SceneObject& {
    SceneObject& copy = Instantiate(world, original, parent);
    copy.transform().SetPositionAndRotation(position, rotation);
    return copy;
  });
}

}  // namespace engine
