/*
 * Drives the frame and manages the lifetime of scenes, systems, objects and components. Step runs
 * a fixed sequence from input through starts, physics, frame callbacks, routines, animation and
 * rendering to queued destruction. Per-frame callbacks are called from three lists kept in
 * hierarchy order, which are rebuilt when the hierarchy changes and otherwise patched as new trees
 * join or components die. Destroyed objects and components first get their callbacks and are
 * marked dead, then stay parked while a frame runs, so that loops still holding pointers to them
 * can skip them.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Parents come before their children. Callers walk the copied list, so callbacks that change the
// hierarchy do not disturb their loops.
void CollectTree(SceneObject& root, std::vector<SceneObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) {
    CollectTree(child->sceneObject(), out);
  }
}

}  // namespace

World::World(WorldSettings settings) : settings_(std::move(settings)), random_(settings_.seed) {
  // From here on activeScene_ points at a scene, which is what lets activeScene() return a
  // reference.
  activeScene_ = &CreateScene("Untitled");
}

World::~World() {
  // Components hear OnDisabled/OnDestroyed while every system they may talk to still exists.
  ++frameDepth_;
  // With frameDepth_ raised, a DestroyNow made from these callbacks parks its target instead of
  // freeing memory this walk may still hold.
  for (auto& scene : scenes_) {
    for (SceneObject* root : scene->rootObjects()) {
      KillTree(*root);
    }
  }
  --frameDepth_;
  // Waiting routines and calls go before the objects their captures may refer to.
  scheduler_.Clear();
  scenes_.clear();
  graveyard_.clear();
  DestroySystems();
}

void World::DestroySystems() {
  // In hook order, so that content goes while every system it may tell about leaving objects
  // still exists. A system being destroyed is skipped by the hooks but can still be found.
  for (auto& system : systems_) {
    // Emptying the slot before the delete is what makes ForEachSystem pass over this system. The
    // slot itself stays until the loop ends, since erasing it would upset the iteration.
    WorldSystem* leaving = system.release();
    delete leaving;
    std::erase_if(systemsByType_, [leaving](const auto& entry) { return entry.second == leaving; });
  }
  systems_.clear();
}

void World::Step(float unscaledSeconds) {
  // A depth and not a flag, because frames can nest. While it is above zero, destroyed memory is
  // not freed on the spot.
  ++frameDepth_;
  clock_.BeginFrame(unscaledSeconds);
  ForEachSystem([](WorldSystem& system) { system.PollInput(); });
  // Ahead of the physics and frame steps, which skip components that have not had OnBegin.
  RunStarts();
  RunPhysicsSteps();
  RunStep("OnFrame", &StepLists::frame, &Component::OnFrame);
  scheduler_.RunRoutines();
  scheduler_.RunDelayedCalls();
  const float dt = clock_.deltaTime();
  ForEachSystem([dt](WorldSystem& system) { system.Animate(dt); });
  RunStep("OnLateFrame", &StepLists::lateFrame, &Component::OnLateFrame);
  ForEachSystem([](WorldSystem& system) { system.AfterOnLateFrame(); });
  ForEachSystem([](WorldSystem& system) { system.Render(); });
  // Objects given to Destroy during the frame are still alive for OnLateFrame and rendering.
  ProcessDestructions();
  ForEachSystem([](WorldSystem& system) { system.AfterDestructions(); });
  --frameDepth_;
  // Must come before the graveyards are cleared, as the check reads flags inside the dead
  // components.
  ForgetDestroyedSteps();
  graveyard_.clear();
  graveyardComponents_.clear();
  retiredScenes_.clear();
  ForEachSystem([](WorldSystem& system) { system.EndFrame(); });
}

// ---- systems ----

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
  systemsByType_[type] = system.get();
  systems_.push_back(std::move(system));
  // Stable, so systems with an equal Order() keep the order in which they were added.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

void World::ForEachSystem(const std::function<void(WorldSystem&)>& call) {
  // Systems created during the loop join from the next hook on. The snapshot lives on the stack
  // while the systems fit: every destroyed component passes here, hundreds in some frames.
  constexpr std::size_t kInPlace = 48;
  std::array<WorldSystem*, kInPlace> inPlace{};
  std::vector<WorldSystem*> spilled;
  WorldSystem** snapshot = inPlace.data();
  // Up to 48 systems use the array on the stack; a 49th moves the whole snapshot to the vector.
  if (systems_.size() > kInPlace) {
    spilled.resize(systems_.size());
    snapshot = spilled.data();
  }
  std::size_t count = 0;
  for (const auto& system : systems_) {
    if (system) {
      snapshot[count++] = system.get();
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    call(*snapshot[i]);
  }
}

// ---- scenes ----

Scene& World::CreateScene(std::string name, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
  hierarchyDirty_ = true;
  return *scenes_.back();
}

Scene& World::activeScene() {
  return *activeScene_;
}

std::vector<Scene*> World::scenes() const {
  std::vector<Scene*> list;
  for (const auto& scene : scenes_) {
    list.push_back(scene.get());
  }
  return list;
}

void World::KeepAcrossScenes(SceneObject& object) {
  // A tree lies in one scene, so keeping a child means keeping everything from its root down.
  SceneObject& root = object.transform().root().sceneObject();
  if (!persistentScene_) {
    persistentScene_ = &CreateScene("KeepAcrossScenes");
  }
  if (root.scene() == persistentScene_) {
    return;
  }
  // Off the old root list first: after the move, root.scene() names the new scene. MoveToScene
  // hands over ownership but leaves root lists to its caller.
  root.scene()->RemoveRoot(root);
  MoveToScene(root, *persistentScene_);
  persistentScene_->AddRoot(root);
}

void World::MoveToScene(SceneObject& object, Scene& scene) {
  if (object.scene() == &scene) {
    return;  // a tree lies in one scene
  }
  std::vector<SceneObject*> tree;
  CollectTree(object, tree);
  for (SceneObject* node : tree) {
    Scene* from = node->scene();
    if (from == &scene) {
      continue;
    }
    if (from) {
      auto& owned = from->objects_;
      auto found =
          std::find_if(owned.begin(), owned.end(), [&](const auto& entry) { return entry.get() == node; });
      if (found != owned.end()) {
        // The object is held here between the two scenes' lists, so erasing the emptied entry does
        // not destroy it.
        std::unique_ptr<SceneObject> moving = std::move(*found);
        owned.erase(found);
        scene.Adopt(std::move(moving));
        continue;
      }
    }
    // Reached by a node that has no scene or that its scene does not own; there is no ownership to
    // hand over, only the pointer to set.
    node->scene_ = &scene;
  }
  hierarchyDirty_ = true;
}

Scene& World::ReplaceScenes(std::string name, int buildIndex) {
  // Everything but the persistent scene goes.
  for (auto& scene : scenes_) {
    if (scene.get() != persistentScene_) {
      for (SceneObject* root : scene->rootObjects()) {
        KillTree(*root);
      }
    }
  }
  pendingDestroys_.clear();
  std::vector<std::unique_ptr<Scene>> keep;
  for (auto& scene : scenes_) {
    if (scene.get() == persistentScene_) {
      keep.push_back(std::move(scene));
    } else {
      // Nothing is freed here. The call may come from a component of a scene being replaced, so
      // its objects and the emptied scenes stay parked until Step ends.
      for (auto& object : scene->objects_) {
        graveyard_.push_back(std::move(object));
      }
      scene->objects_.clear();
      scene->roots_.clear();
      retiredScenes_.push_back(std::move(scene));
    }
  }
  scenes_ = std::move(keep);
  activeScene_ = &CreateScene(std::move(name), buildIndex);
  hierarchyDirty_ = true;
  return *activeScene_;
}

void World::AnnounceSceneLoaded(Scene& scene) {
  ForEachSystem([&scene](WorldSystem& system) { system.SceneLoaded(scene); });
}

// ---- destruction ----

void World::Destroy(Object& target, float seconds) {
  // A negative delay counts as zero. Destroy with 2 seconds at time 10 falls due in the first
  // frame whose time reaches 12; if the target is gone by then, the entry is simply dropped.
  pendingDestroys_.push_back({Ref<Object>(&target), clock_.time() + std::max(0.0f, seconds)});
}

void World::DestroyNow(Object& target) {
  DestroyTree(target);
}

void World::ProcessDestructions() {
  const double now = clock_.time();
  // Collected before any callback runs, because OnDestroyed may call Destroy and add to
  // pendingDestroys_. Such additions wait for the next pass.
  std::vector<Ref<Object>> due;
  std::erase_if(pendingDestroys_, [&](const PendingDestroy& pending) {
    if (!pending.target) {
      return true;
    }
    if (pending.dueTime <= now + 1e-9) {
      due.push_back(pending.target);
      return true;
    }
    return false;
  });
  for (const Ref<Object>& target : due) {
    if (Object* object = target.Get()) {
      // Does the same as DestroyTree but without its sweep, which runs once below for the whole
      // batch.
      if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
        if (!sceneObject->destroyRequested_) {
          KillTree(*sceneObject);
          sceneObject->transform_->DetachFromParent();
        }
      } else {
        DestroyTree(*object);
      }
    }
  }
  if (!due.empty()) {
    SweepDestroyedObjects();
  }
}

void World::DestroyTree(Object& target) {
  if (auto* object = dynamic_cast<SceneObject*>(&target)) {
    // Lets a callback destroy an object whose tree is already going without starting over.
    if (object->destroyRequested_) {
      return;
    }
    // Killed before it is detached, so OnDisabled and OnDestroyed still see the parent.
    KillTree(*object);
    object->transform_->DetachFromParent();
    SweepDestroyedObjects();
  } else if (auto* component = dynamic_cast<Component*>(&target)) {
    DestroyComponent(*component);
  }
}

void World::SweepDestroyedObjects() {
  // One pass per scene instead of a search per object: destroying many trees stays linear.
  for (auto& scene : scenes_) {
    // Closed up in place, in order, the dead going to the graveyard as they are met.
    auto& owned = scene->objects_;
    // `kept` is the next slot to fill. With A, a dead B and C, A stays, B goes to the graveyard, C
    // moves into B's slot and the leftover end is cut off. Until the first dead object both point
    // at the same slot, and nothing is moved.
    auto kept = owned.begin();
    for (auto& object : owned) {
      if (!object->IsAlive()) {
        graveyard_.push_back(std::move(object));
      } else if (&*kept != &object) {
        *kept++ = std::move(object);
      } else {
        ++kept;
      }
    }
    owned.erase(kept, owned.end());
  }
  // Outside a frame no step loop is using the lists or the objects, so the memory goes at once,
  // after the lists have let go of it.
  if (frameDepth_ == 0) {
    ForgetDestroyedSteps();
    graveyard_.clear();
  }
}

void World::KillTree(SceneObject& root) {
  std::vector<SceneObject*> tree;
  CollectTree(root, tree);
  // Three passes on purpose. The whole tree is flagged first, so a callback that destroys another
  // part of it returns early; then every component gets its callbacks while the objects still
  // count as alive; only then are the objects marked dead.
  for (SceneObject* node : tree) {
    node->destroyRequested_ = true;
  }
  for (SceneObject* node : tree) {
    for (const auto& component : node->components_) {
      KillComponent(*component);
    }
  }
  for (SceneObject* node : tree) {
    node->MarkDestroyed();
  }
}

void World::KillComponent(Component& component) {
  if (!component.IsAlive() || component.destroyRequested_) {
    return;
  }
  component.destroyRequested_ = true;
  destroyedSinceListed_ = true;
  // Callbacks are paired: OnDisabled follows only an OnEnabled, and OnDestroyed only an OnLoaded.
  // A component that was never active leaves without either.
  if (component.enabledCalled_) {
    component.enabledCalled_ = false;
    Guarded(component, "OnDisabled", [&] { component.OnDisabled(); });
  }
  if (component.awoken_) {
    Guarded(component, "OnDestroyed", [&] { component.OnDestroyed(); });
  }
  // Systems hear of it after the component's own callbacks but before it is marked dead, so they
  // can still look up what they hold for it.
  ForEachSystem([&](WorldSystem& system) { system.ComponentDestroyed(component); });
  component.MarkDestroyed();
}

void World::DestroyComponent(Component& component) {
  if (&component == component.sceneObject_->transform_) {
    Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its SceneObject",
               component.sceneObject_);
    return;
  }
  KillComponent(component);
  auto& owned = component.sceneObject_->components_;
  auto found =
      std::find_if(owned.begin(), owned.end(), [&](const auto& entry) { return entry.get() == &component; });
  if (found != owned.end()) {
    // Parked and not deleted, since a component may be destroying itself from one of its own
    // methods.
    graveyardComponents_.push_back(std::move(*found));
    owned.erase(found);
  }
  if (frameDepth_ == 0) {
    ForgetDestroyedSteps();
    graveyardComponents_.clear();
  }
}

// ---- lifecycle ----

void World::ComponentAdded(Component& component) {
  SceneObject& object = component.sceneObject();
  // A full rebuild is needed only when the component joins an object that is already listed. One
  // in a new tree is picked up when that tree joins, and dormant scenes do not ask for a rebuild.
  if (!object.scene() || (!object.scene()->dormant() && !InJoiningTree(object.transform()))) {
    hierarchyDirty_ = true;
  }
  if (!object.scene() || object.scene()->dormant() || deferAwake_) {
    return;
  }
  RefreshEnabled(component);
}

void World::ObjectCreated(SceneObject& object) {
  // Each new object starts as a tree of its own; ParentChanged folds it into another new tree if
  // it is parented there.
  object.joiningSteps_ = true;
  joiningTrees_.push_back(&object);
}

bool World::InJoiningTree(const Transform& transform) {
  // The mark sits on the tree's root only, so the ancestors have to be searched as well.
  for (const Transform* node = &transform; node; node = node->parent()) {
    if (node->sceneObject().joiningSteps_) {
      return true;
    }
  }
  return false;
}

void World::ParentChanged(SceneObject& object) {
  if (!object.joiningSteps_) {
    hierarchyDirty_ = true;  // listed components move
    return;
  }
  // While joiningSteps_ is set the object is in joiningTrees_, so the search below finds it. The
  // base() of a reverse iterator points one past its element, hence the - 1.
  if (const Transform* parent = object.transform().parent(); parent && InJoiningTree(*parent)) {
    // Part of the other new tree now, which takes it in with the rest.
    object.joiningSteps_ = false;
    // From the back: a tree being built parents each object just after creating it.
    joiningTrees_.erase(std::find(joiningTrees_.rbegin(), joiningTrees_.rend(), &object).base() - 1);
  }
}

void World::AwakeTree(SceneObject& root) {
  ActiveChanged(root);
}

void World::ActiveChanged(SceneObject& object) {
  // In a dormant scene or while waking is deferred, no callbacks run; AwakeTree brings the tree
  // through here again later.
  if (!object.scene() || object.scene()->dormant() || deferAwake_) {
    return;
  }
  std::vector<SceneObject*> tree;
  CollectTree(object, tree);
  for (SceneObject* node : tree) {
    for (std::size_t i = 0; i < node->components_.size(); ++i) {
      // Index loop: an OnLoaded may add components to its own object.
      RefreshEnabled(*node->components_[i]);
    }
  }
}

void World::EnabledChanged(Component& component) {
  SceneObject& object = component.sceneObject();
  if (!object.scene() || object.scene()->dormant() || deferAwake_) {
    return;
  }
  RefreshEnabled(component);
}

// Compares what the component should be with the callbacks it has had, and makes up the
// difference. Calling it again without a change does nothing, so callers need not know what
// changed.
void World::RefreshEnabled(Component& component) {
  if (component.destroyRequested_ || !component.IsAlive()) {
    return;
  }
  SceneObject& object = component.sceneObject();
  const bool active = object.activeInTree();
  if (active && !component.awoken_) {
    // Set before the call: if OnLoaded changes its own enabled state and comes back here, it is
    // not loaded twice.
    component.awoken_ = true;
    Guarded(component, "OnLoaded", [&] { component.OnLoaded(); });
  }
  // Read after OnLoaded, which may have disabled or destroyed the component; OnEnabled is then
  // left out.
  const bool shouldRun = active && component.enabled_ && !component.destroyRequested_;
  if (shouldRun && !component.enabledCalled_) {
    component.enabledCalled_ = true;
    Guarded(component, "OnEnabled", [&] { component.OnEnabled(); });
    // Switching off and on before OnBegin queues the component twice. RunStarts checks started_,
    // so it still begins once.
    if (!component.started_) {
      pendingStarts_.emplace_back(&component);
    }
  } else if (!shouldRun && component.enabledCalled_) {
    component.enabledCalled_ = false;
    Guarded(component, "OnDisabled", [&] { component.OnDisabled(); });
  }
}

// An exception derived from std::exception is logged and the frame goes on. Flags set before the
// call stay set, so an OnLoaded that throws is not tried again.
void World::Guarded(Component& component, const char* step, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    Log::Error(component.TypeName() + "." + step + ": " + error.what(), &component.sceneObject());
  }
}

void World::AddSteps(SceneObject& object, StepLists& lists) {
  // A component goes into the list of each step it implements, in the order it has on its object.
  for (const auto& owned : object.components_) {
    Component* component = owned.get();
    if (component == object.transform_) {
      continue;
    }
    if (component->Implements(FrameStep::PhysicsStep)) {
      lists.physicsStep.push_back(component);
    }
    if (component->Implements(FrameStep::Frame)) {
      lists.frame.push_back(component);
    }
    if (component->Implements(FrameStep::LateFrame)) {
      lists.lateFrame.push_back(component);
    }
  }
}

// `tree` first, then its descendants depth-first, as the walk of the hierarchy visits them.
void World::AddTreeSteps(SceneObject& tree, StepLists& lists) {
  if (tree.destroyRequested_) {
    return;
  }
  AddSteps(tree, lists);
  for (Transform* child : tree.transform_->children()) {
    AddTreeSteps(child->sceneObject(), lists);
  }
}

const World::StepLists& World::HierarchyOrder() {
  if (hierarchyDirty_) {
    stepLists_.physicsStep.clear();
    stepLists_.frame.clear();
    stepLists_.lateFrame.clear();
    VisitHierarchy([this](SceneObject& object) { AddSteps(object, stepLists_); });
    // The walk has already listed the new trees. Left in joiningTrees_, they would be inserted a
    // second time below.
    for (SceneObject* root : joiningTrees_) {
      root->joiningSteps_ = false;
    }
    joiningTrees_.clear();
    hierarchyDirty_ = false;
    destroyedSinceListed_ = false;
  }
  // Dead components leave before new trees join, because the search for a tree's place looks at
  // the objects of listed components. After a rebuild both calls return at once.
  ForgetDestroyedSteps();
  JoinNewTrees();
  return stepLists_;
}

// A new tree's components go together, each step's where the tree stands in hierarchy order:
// after every listed component whose object comes before the tree's root.
void World::JoinNewTrees() {
  if (joiningTrees_.empty()) {
    return;
  }
  StepLists joining;
  const auto insert = [this](std::vector<Component*>& list, std::vector<Component*>& added,
                             const SceneObject& root) {
    if (added.empty()) {
      return;
    }
    const auto before = [&](const Component* listed) { return ComesBefore(listed->sceneObject(), root); };
    // The common case of a tree at the end needs one comparison. Otherwise a binary search finds
    // the first listed object that does not come before the root: with A and C listed, a new B
    // between them is inserted ahead of C. This relies on the list being in hierarchy order
    // already.
    const auto at = list.empty() || before(list.back())
                        ? list.end()
                        : std::partition_point(list.begin(), list.end(), before);
    list.insert(at, added.begin(), added.end());
    added.clear();
  };
  // Trees are inserted one after another, so each later one is placed relative to those just
  // added.
  for (SceneObject* root : std::exchange(joiningTrees_, {})) {
    root->joiningSteps_ = false;
    AddTreeSteps(*root, joining);
    insert(stepLists_.physicsStep, joining.physicsStep, *root);
    insert(stepLists_.frame, joining.frame, *root);
    insert(stepLists_.lateFrame, joining.lateFrame, *root);
  }
}

// Before the memory of destroyed components goes: the step lists must not point at it.
void World::ForgetDestroyedSteps() {
  if (!destroyedSinceListed_) {
    return;
  }
  destroyedSinceListed_ = false;
  // A new tree destroyed before it was ever listed is taken off here, while its root can still be
  // read.
  std::erase_if(joiningTrees_, [](SceneObject* root) {
    if (root->destroyRequested_) {
      root->joiningSteps_ = false;
    }
    return root->destroyRequested_;
  });
  if (hierarchyDirty_) {
    return;  // the lists are made again before they are read
  }
  const auto destroyed = [](const Component* component) { return component->destroyRequested_; };
  std::erase_if(stepLists_.physicsStep, destroyed);
  std::erase_if(stepLists_.frame, destroyed);
  std::erase_if(stepLists_.lateFrame, destroyed);
}

std::size_t World::SceneRank(const Scene* scene) const {
  if (scene == persistentScene_) {
    return scenes_.size();  // after every other
  }
  return static_cast<std::size_t>(std::find_if(scenes_.begin(), scenes_.end(),
                                               [scene](const auto& entry) { return entry.get() == scene; }) -
                                  scenes_.begin());
}

// Whether the walk of the hierarchy reaches `a` before `b`: an ancestor before its descendants,
// else as the branches they lie on come among their siblings (or their roots among the scenes').
bool World::ComesBefore(const SceneObject& a, const SceneObject& b) const {
  const auto depth = [](const Transform* node) {
    int levels = 0;
    for (; node->parent(); node = node->parent()) {
      ++levels;
    }
    return levels;
  };
  const Transform* first = &a.transform();
  const Transform* second = &b.transform();
  int firstDepth = depth(first);
  int secondDepth = depth(second);
  // Brings both to the same depth: with `a` at depth 3 and `b` at depth 1, `a` climbs two levels.
  // At most one of the two loops runs.
  for (; firstDepth > secondDepth; --firstDepth) {
    first = first->parent();
  }
  for (; secondDepth > firstDepth; --secondDepth) {
    second = second->parent();
  }
  // Meeting here means one object is the other's ancestor, or both are the same. The same object
  // gives false, as a strict ordering must.
  if (first == second) {
    return first == &a.transform() && second != &b.transform();  // the ancestor comes first
  }
  // Ends with two siblings, or with two roots, whose parents are both null.
  while (first->parent() != second->parent()) {
    first = first->parent();
    second = second->parent();
  }
  if (const Transform* parent = first->parent()) {
    // Both are in this list, so the search stops at whichever stands first and cannot run off the
    // end.
    const auto& siblings = parent->children();
    return *std::find_if(siblings.begin(), siblings.end(), [&](const Transform* sibling) {
      return sibling == first || sibling == second;
    }) == first;
  }
  const Scene* firstScene = first->sceneObject().scene();
  const Scene* secondScene = second->sceneObject().scene();
  if (firstScene != secondScene) {
    return SceneRank(firstScene) < SceneRank(secondScene);
  }
  // Roots have no parent to order them, so the scene's root list decides in the same way.
  const auto& roots = firstScene->roots_;
  return *std::find_if(roots.begin(), roots.end(), [&](const SceneObject* root) {
    return root == &first->sceneObject() || root == &second->sceneObject();
  }) == &first->sceneObject();
}

void World::RunStarts() {
  // An OnBegin may create objects whose OnBegin must also run before the first frame step.
  while (!pendingStarts_.empty()) {
    // Taken out as a batch, so components enabled by an OnBegin gather in pendingStarts_ for the
    // next round.
    std::vector<Ref<Component>> starting = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (const Ref<Component>& entry : starting) {
      Component* component = entry.Get();
      // A component switched off since it was queued is dropped here; enabling it again puts it
      // back, as started_ is still false.
      if (component && !component->started_ && component->isRunning()) {
        component->started_ = true;
        Guarded(*component, "OnBegin", [component] { component->OnBegin(); });
      }
    }
  }
}

void World::RunPhysicsSteps() {
  // Runs as often as the clock grants a step, which may be several times in a frame or not at all.
  while (clock_.ConsumePhysicsStep()) {
    clock_.SetInPhysicsStep(true);
    // Components act first, so what they set in OnPhysicsStep is there when the systems advance.
    RunStep("OnPhysicsStep", &StepLists::physicsStep, &Component::OnPhysicsStep);
    const float dt = clock_.physicsStepTime();
    ForEachSystem([dt](WorldSystem& system) { system.PhysicsStep(dt); });
    clock_.SetInPhysicsStep(false);
  }
}

void World::RunStep(const char* step, std::vector<Component*> StepLists::*list, void (Component::*method)()) {
  // Not rebuilt while it runs, so what the step adds joins next time; what it destroys stays in
  // memory until the end of the frame and is skipped. Indexed, in case a nested frame rebuilt it.
  const std::vector<Component*>& order = HierarchyOrder().*list;
  const std::size_t count = order.size();
  for (std::size_t i = 0; i < count && i < order.size(); ++i) {
    Component* component = order[i];
    // A component enabled in the middle of a frame waits here until the next RunStarts has given
    // it OnBegin.
    if (!component->IsAlive() || !component->started_ || !component->isRunning()) {
      continue;
    }
    // Inline rather than through Guarded: this loop is the per-frame hot path.
    try {
      (component->*method)();
    } catch (const std::exception& error) {
      Log::Error(component->TypeName() + "." + step + ": " + error.what(), &component->sceneObject());
    }
  }
}

}  // namespace engine
