#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/AppSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WorldSystem.h"

namespace engine {

struct WorldSettings {
  std::filesystem::path contentRoot = "content";
  std::uint64_t seed = 0;
  bool headless = true;
};

// The running engine: clock, scenes, systems, the frame loop and everything that outlives a
// single object. Owns every scene and system. One per game (tests make their own). Content (types,
// assets, loading and switching scenes, copies of templates) is a system of the layer above.
class World {
 public:
  explicit World(WorldSettings settings = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Runs one frame of `unscaledSeconds` in the frame order of the design.
  void Step(float unscaledSeconds);

  [[nodiscard]] Clock& clock() { return clock_; }
  [[nodiscard]] const Clock& clock() const { return clock_; }
  [[nodiscard]] Random& random() { return random_; }
  [[nodiscard]] AppSettings& application() { return application_; }
  [[nodiscard]] const WorldSettings& settings() const { return settings_; }
  // The registered types' names and operations, once content has registered any; null before.
  [[nodiscard]] const Reflection* reflection() const { return reflection_; }
  void SetReflection(const Reflection* reflection) { reflection_ = reflection; }

  // Systems are created on first use and live as long as the world.
  template <class T>
  T& System() {
    auto found = systemsByType_.find(std::type_index(typeid(T)));
    if (found != systemsByType_.end()) {
      return static_cast<T&>(*found->second);
    }
    auto system = std::make_unique<T>(*this);
    T& added = *system;
    AddSystem(std::type_index(typeid(T)), std::move(system));
    return added;
  }
  template <class T>
  [[nodiscard]] T* FindSystem() const {
    auto found = systemsByType_.find(std::type_index(typeid(T)));
    return found == systemsByType_.end() ? nullptr : static_cast<T*>(found->second);
  }

  // Scenes. The active scene receives new objects; the persistent scene holds objects that
  // survive scene loads.
  Scene& CreateScene(std::string name, int buildIndex = -1);
  [[nodiscard]] Scene& activeScene();
  [[nodiscard]] std::vector<Scene*> scenes() const;
  void KeepAcrossScenes(SceneObject& object);

  // Ends every scene but the persistent one, with its objects and their pending destructions,
  // and makes a new empty active scene; for the scene switch at the end of the frame.
  Scene& ReplaceScenes(std::string name, int buildIndex);
  // Tells every system that `scene` has been loaded.
  void AnnounceSceneLoaded(Scene& scene);

  // Takes effect at the end of the frame, or after `seconds` of game time; children go along.
  void Destroy(Object& target, float seconds = 0);
  // Destroys now, outside the frame order; for tools and tests.
  void DestroyNow(Object& target);

  [[nodiscard]] SceneObject* FindByTag(std::string_view tag) const;
  [[nodiscard]] std::vector<SceneObject*> FindAllByTag(std::string_view tag) const;
  [[nodiscard]] SceneObject* Find(std::string_view nameOrPath) const;
  template <class T>
  [[nodiscard]] T* FindFirst(bool includeInactive = false) const {
    T* found = nullptr;
    (void)FindFirst([&](SceneObject& object) {
      T* candidate = object.GetComponent<T>();
      if (candidate && (includeInactive || object.activeInTree())) {
        found = candidate;
      }
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> found;
    VisitHierarchy([&](SceneObject& object) {
      if (includeInactive || object.activeInTree()) {
        for (T* component : object.GetComponents<T>()) {
          found.push_back(component);
        }
      }
    });
    return found;
  }
  // Every object of every scene, depth-first in hierarchy order.
  void VisitHierarchy(const std::function<void(SceneObject&)>& visit) const;
  // The first object in that order for which `matches` is true, or nullptr; stops there.
  [[nodiscard]] SceneObject* FindFirst(const std::function<bool(SceneObject&)>& matches) const;
  // Where `object` stands in that order: keys compare (lexicographically) as their objects come.
  // For ordering a few objects a system keeps in a list, without walking the hierarchy.
  [[nodiscard]] std::vector<std::size_t> HierarchyPosition(const SceneObject& object) const;

  // Routines and delayed calls (see Component::StartRoutine and Component::CallLater).
  [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
  [[nodiscard]] const Scheduler& scheduler() const { return scheduler_; }

  // Runs `call` for a component step; a thrown error (a stale reference, say) is logged with the
  // component and the step, and the frame goes on.
  void Guarded(Component& component, const char* step, const std::function<void()>& call);

  // Internal: the lifecycle of objects and components, called by SceneObject and Scene.
  void ComponentAdded(Component& component);
  void ActiveChanged(SceneObject& object);
  void EnabledChanged(Component& component);
  void HierarchyChanged() { hierarchyDirty_ = true; }
  // A new root object: it and whatever is built below it join the step lists as a whole.
  void ObjectCreated(SceneObject& object);
  // `object` was given another parent (in the same scene).
  void ParentChanged(SceneObject& object);
  std::uint64_t NextInstanceId() { return ++lastInstanceId_; }
  // Objects created during loading are not awoken until the whole file has loaded.
  void SetDeferAwake(bool defer) { deferAwake_ = defer; }
  [[nodiscard]] bool awakeDeferred() const { return deferAwake_; }
  void AwakeTree(SceneObject& root);
  // Moves an object and its descendants into `scene` (ownership included).
  void MoveToScene(SceneObject& object, Scene& scene);

 private:
  struct PendingDestroy {
    Ref<Object> target;
    double dueTime = 0;
  };

  void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
  void DestroySystems();
  void ForEachSystem(const std::function<void(WorldSystem&)>& call);
  // The components that take part in each step, in hierarchy order.
  struct StepLists {
    std::vector<Component*> physicsStep;
    std::vector<Component*> frame;
    std::vector<Component*> lateFrame;
  };

  // Kept in step with the hierarchy: made again from a walk of it when something already listed
  // moved in it; trees created since are put in place and destroyed components dropped without one.
  const StepLists& HierarchyOrder();
  // `transform` lies in a new tree not yet in the step lists.
  [[nodiscard]] static bool InJoiningTree(const Transform& transform);
  static void AddSteps(SceneObject& object, StepLists& lists);
  static void AddTreeSteps(SceneObject& tree, StepLists& lists);
  void JoinNewTrees();
  void ForgetDestroyedSteps();
  [[nodiscard]] bool ComesBefore(const SceneObject& a, const SceneObject& b) const;
  [[nodiscard]] std::size_t SceneRank(const Scene* scene) const;
  template <class Stop>
  SceneObject* WalkHierarchy(const Stop& stop) const;
  void RunStarts();
  void RunPhysicsSteps();
  void RunStep(const char* step, std::vector<Component*> StepLists::*list, void (Component::*method)());
  void ProcessDestructions();
  void DestroyTree(Object& target);
  void SweepDestroyedObjects();
  void KillTree(SceneObject& root);
  void KillComponent(Component& component);
  void DestroyComponent(Component& component);
  void RefreshEnabled(Component& component);

  WorldSettings settings_;
  Clock clock_;
  Random random_;
  AppSettings application_;
  const Reflection* reflection_ = nullptr;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* persistentScene_ = nullptr;

  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unordered_map<std::type_index, WorldSystem*> systemsByType_;

  StepLists stepLists_;
  bool hierarchyDirty_ = true;
  std::vector<SceneObject*> joiningTrees_;  // roots of new trees not yet in the step lists
  bool destroyedSinceListed_ = false;       // the step lists may hold destroyed components
  std::vector<Ref<Component>> pendingStarts_;
  bool deferAwake_ = false;
  int frameDepth_ = 0;  // > 0 while a frame runs: destroyed memory is kept until its end

  Scheduler scheduler_{*this};
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> graveyardComponents_;
  std::vector<std::unique_ptr<Scene>> retiredScenes_;
  std::uint64_t lastInstanceId_ = 0;
};

}  // namespace engine
