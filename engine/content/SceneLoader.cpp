/*
 * Builds the objects of a content document inside a scene, all or nothing. LoadInto holds back
 * awake calls, lets a FileLoad create the objects and fill their fields, then lifts the hold and
 * awakes the roots unless the scene is dormant. FileLoad's first pass fills the id table and the
 * lists of postponed fields and active flags that the later steps of Run consume. If anything
 * throws, the trees created so far are destroyed and the caller gets a ContentError. A template
 * instance loads its template through the assets, so one load can start another.
 */
#include "engine/content/SceneLoader.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/NameSuggestions.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// CheckKeys rejects a key that is not in the matching list below, so a new key has to be added
// here as well as in the code that reads it.
const std::vector<std::string> kDocumentKeys{"objects"};
const std::vector<std::string> kObjectKeys{"id",       "name",     "tag",   "layer",      "active",
                                           "position", "rotation", "scale", "components", "children"};
const std::vector<std::string> kInstanceKeys{"template", "id",         "name",     "tag",
                                             "layer",    "active",     "position", "rotation",
                                             "scale",    "components", "children"};
const std::vector<std::string> kComponentKeys{"type", "id", "enabled", "fields"};

// Unnamed layers are left out, so that an error about an unknown layer lists only names that can
// be written in a file.
std::vector<std::string> LayerNamesInUse(const LayerNames& layers) {
  std::vector<std::string> names;
  for (int layer = 0; layer < LayerNames::kCount; ++layer) {
    if (!layers.Name(layer).empty()) {
      names.push_back(layers.Name(layer));
    }
  }
  return names;
}

// One file being read into a scene. Pass one creates every object and component and learns the
// ids; pass two reads the fields, so a reference may name an object further down the file.
class FileLoad {
 public:
  // The callback keeps a pointer to this FileLoad, so the object must stay where it was built for
  // as long as context_ may resolve references.
  FileLoad(World& world, Scene& scene, const std::string& file)
      : world_(world),
        scene_(scene),
        context_(world, file, [this](std::string_view id, const ReadContext::Wanted& isWanted) {
          return Resolve(id, isWanted);
        }) {}

  // The document must stay alive and unchanged until this returns: the first pass stores pointers
  // into it that the second pass follows.
  void Run(const nlohmann::json& document) {
    if (!document.is_object()) {
      field_detail::Expected(context_, "an object {\"objects\": [...]}", document);
    }
    CheckKeys(document, kDocumentKeys, "a content file");
    if (!document.contains("objects")) {
      context_.Fail("expected \"objects\", the array of root objects");
    }
    {
      // A Step adds one element to the path that errors report and takes it off at the end of its
      // scope. This block has to close before the second pass, which lays out its paths from the
      // top again.
      ReadContext::Step step(context_, "objects");
      const Json& objects = document.at("objects");
      if (!objects.is_array()) {
        field_detail::Expected(context_, "an array of objects", objects);
      }
      for (std::size_t i = 0; i < objects.size(); ++i) {
        ReadContext::Step item(context_, i);
        CreateObject(objects[i], nullptr);
      }
    }
    // By now the ids of the whole file are known, so a reference resolves wherever its target was
    // declared.
    for (const PendingFields& pending : pendingFields_) {
      ReadFields(pending);
    }
    // Last, once nothing can fail: activating an object may awake it on the spot.
    for (const auto& [object, active] : activeFlags_) {
      object->SetActive(active);
    }
  }

  [[nodiscard]] const std::vector<SceneObject*>& roots() const { return roots_; }
  [[nodiscard]] const ReadContext& context() const { return context_; }

  // Nothing of a failed file stays: every tree it created goes, before any callback has run.
  void DestroyCreated() {
    // Only roots are recorded, since their descendants are destroyed with them; the latest root
    // goes first.
    for (auto root = roots_.rbegin(); root != roots_.rend(); ++root) {
      world_.DestroyNow(**root);
    }
    roots_.clear();
  }

 private:
  struct PendingFields {
    Component* component = nullptr;
    const TypeInfo* type = nullptr;
    // Points into the document passed to Run and is not owned.
    const Json* fields = nullptr;
    std::vector<std::string> steps;  // where the fields object is, for errors
  };

  // Runs before the values of an object are read, so a misspelt key is an error instead of a
  // setting that silently has no effect. The message gives close matches, if there are some, and
  // then the full key list.
  void CheckKeys(const Json& object, const std::vector<std::string>& keys, const std::string& what) {
    for (const auto& [key, value] : object.items()) {
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        ReadContext::Step step(context_, key);
        const std::vector<std::string> close = CloseNames(key, keys);
        context_.Fail("unknown key '" + key + "' of " + what +
                      (close.empty() ? std::string() : " (did you mean " + JoinNames(close) + "?)") +
                      "; its keys are " + JoinNames(keys));
      }
    }
  }

  // The key must be present, as at() throws otherwise; callers check with contains first. It opens
  // the step for the key itself, so a caller must not have that step open already or the path
  // would show it twice.
  std::string StringAt(const Json& object, const std::string& key) {
    ReadContext::Step step(context_, key);
    std::string text;
    FieldTraits<std::string>::Read(object.at(key), text, context_);
    return text;
  }

  // Creates one object and, by recursion, everything below it. The object comes first because its
  // id, properties and components need something to attach to, and its children need its transform
  // as parent. A null parent makes it a root.
  void CreateObject(const Json& description, Transform* parent) {
    if (!description.is_object()) {
      field_detail::Expected(context_, "an object description", description);
    }
    // The presence of "template" alone decides both the allowed keys and the way the object is
    // made.
    const bool isInstance = description.contains("template");
    CheckKeys(description, isInstance ? kInstanceKeys : kObjectKeys,
              isInstance ? "a template instance" : "an object");
    SceneObject& object = isInstance ? CreateInstance(description, parent) : CreatePlain(description, parent);
    if (description.contains("id")) {
      RememberId(description, object);
    }
    ApplyObjectProperties(description, object);
    if (description.contains("components")) {
      ReadComponents(description.at("components"), object, isInstance);
    }
    if (description.contains("children")) {
      ReadContext::Step step(context_, "children");
      const Json& children = description.at("children");
      if (!children.is_array()) {
        field_detail::Expected(context_, "an array of objects", children);
      }
      for (std::size_t i = 0; i < children.size(); ++i) {
        ReadContext::Step item(context_, i);
        CreateObject(children[i], &object.transform());
      }
    }
  }

  // The name is set at creation, with "SceneObject" as the default, which is why
  // ApplyObjectProperties leaves names of plain objects alone.
  SceneObject& CreatePlain(const Json& description, Transform* parent) {
    const std::string name = description.contains("name") ? StringAt(description, "name") : "SceneObject";
    SceneObject& object = scene_.CreateObject(name);
    if (parent) {
      object.transform().SetParent(parent, false);
    } else {
      // Parentless objects are recorded at once, so that a failure later in the file can still
      // find and destroy them.
      roots_.push_back(&object);
    }
    return object;
  }

  // Copies the template's object tree into the scene. The shared pointer keeps the original alive
  // while it is being copied, and the overrides of the description are applied afterwards by
  // CreateObject.
  SceneObject& CreateInstance(const Json& description, Transform* parent) {
    const std::string path = StringAt(description, "template");
    std::shared_ptr<SceneObject> original;
    {
      ReadContext::Step step(context_, "template");
      original = field_detail::LoadAsset<SceneObject>(path, context_);
    }
    if (parent) {
      return Instantiate(world_, *original, parent);
    }
    SceneObject& copy = InstantiateRoot(*original);
    roots_.push_back(&copy);
    return copy;
  }

  // Without a parent a copy lands in the active scene; a file read into another scene (a
  // template, a scene not yet switched to) passes it through a holder of its own.
  SceneObject& InstantiateRoot(const SceneObject& original) {
    // Compares addresses: only the very scene this file loads into may take the short way.
    if (&scene_ == &world_.activeScene()) {
      return Instantiate(world_, original);
    }
    // Copying under an object of scene_ puts the copy in that scene. It must be detached before
    // the holder is destroyed, or it would go with the holder.
    SceneObject& holder = scene_.CreateObject("(loading)");
    SceneObject& copy = Instantiate(world_, original, &holder.transform());
    copy.transform().SetParent(nullptr, false);
    world_.DestroyNow(holder);
    return copy;
  }

  // Objects and components share one set of ids, so a component cannot reuse the id of an object
  // in the same file.
  void RememberId(const Json& description, Object& named) {
    const std::string id = StringAt(description, "id");
    ReadContext::Step step(context_, "id");
    if (id.empty()) {
      context_.Fail("expected a non-empty id");
    }
    // try_emplace leaves an existing entry untouched, so on a clash existing still holds the path
    // of the first declaration, which the message quotes.
    const auto [existing, added] = ids_.try_emplace(id, &named, context_.path());
    if (!added) {
      context_.Fail("the id '" + id + "' is already used at " + existing->second.second);
    }
  }

  // Touches only what the description mentions. An instance therefore keeps its template's value
  // for each key left out, and a plain object keeps what it was created with.
  void ApplyObjectProperties(const Json& description, SceneObject& object) {
    // Only an instance is renamed here; its copy was made without looking at "name".
    if (description.contains("name") && description.contains("template")) {
      object.SetName(StringAt(description, "name"));
    }
    if (description.contains("tag")) {
      const std::string tag = StringAt(description, "tag");
      const std::vector<std::string>& tags = ProjectOf(world_).tags();
      // Tags must match exactly, including case; a tag that differs only in case fails but is
      // offered as the suggestion.
      if (std::find(tags.begin(), tags.end(), tag) == tags.end()) {
        ReadContext::Step step(context_, "tag");
        context_.Fail(UnknownName("tag", tag, tags) + "; tags come from the project settings");
      }
      object.SetTag(tag);
    }
    if (description.contains("layer")) {
      const std::string layerName = StringAt(description, "layer");
      const std::optional<int> layer = context_.layers().Find(layerName);
      // Tests the optional, not the number in it: layer 0 is a valid result.
      if (!layer) {
        ReadContext::Step step(context_, "layer");
        context_.Fail(UnknownName("layer", layerName, LayerNamesInUse(context_.layers())) +
                      "; layers come from the project settings");
      }
      object.SetLayer(*layer);
    }
    ApplyPlacement(description, object.transform());
    if (description.contains("active")) {
      ReadContext::Step step(context_, "active");
      bool active = true;
      FieldTraits<bool>::Read(description.at("active"), active, context_);
      // Only noted here and applied at the end of Run. A parent's flag is noted before those of
      // its children, so it is also applied first.
      activeFlags_.emplace_back(&object, active);
    }
  }

  // The values are local, relative to the parent the object already has. Each key stands alone: an
  // instance that gives only "position" keeps the rotation and scale of its template.
  void ApplyPlacement(const Json& description, Transform& transform) {
    if (description.contains("position")) {
      ReadContext::Step step(context_, "position");
      Vector3 position{0};
      FieldTraits<Vector3>::Read(description.at("position"), position, context_);
      transform.SetLocalPosition(position);
    }
    if (description.contains("rotation")) {
      ReadContext::Step step(context_, "rotation");
      Quaternion rotation = math::Identity();
      FieldTraits<Quaternion>::Read(description.at("rotation"), rotation, context_);
      transform.SetLocalRotation(rotation);
    }
    if (description.contains("scale")) {
      ReadContext::Step step(context_, "scale");
      Vector3 scale{1};
      FieldTraits<Vector3>::Read(description.at("scale"), scale, context_);
      transform.SetLocalScale(scale);
    }
  }

  void ReadComponents(const Json& components, SceneObject& object, bool isInstance) {
    ReadContext::Step step(context_, "components");
    if (!components.is_array()) {
      field_detail::Expected(context_, "an array of components", components);
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
      ReadContext::Step item(context_, i);
      ReadComponent(components[i], object, isInstance);
    }
  }

  // Finds the registered type of a component entry and makes sure it can be used: the type has to
  // be known, be a component and have a way to be created. Callers can then call createComponent
  // without checking again.
  const TypeInfo& ComponentType(const Json& entry) {
    if (!entry.contains("type")) {
      context_.Fail("a component needs \"type\", a registered component type name");
    }
    const std::string typeName = StringAt(entry, "type");
    // Opened only after StringAt has closed its own "type" step, so the path names the key once.
    ReadContext::Step step(context_, "type");
    const TypeRegistry& types = TypesOf(world_);
    const TypeInfo* type = types.Find(typeName);
    if (!type) {
      context_.Fail(UnknownName("component type", typeName, types.Names(TypeKind::Component)));
    }
    if (type->kind != TypeKind::Component) {
      context_.Fail("'" + typeName + "' is not a component type");
    }
    if (!type->createComponent) {
      context_.Fail("'" + typeName + "' cannot be created from content (it has no default constructor)");
    }
    return *type;
  }

  // On an instance a component entry changes the first component of its type, or adds one.
  Component* OverriddenComponent(const SceneObject& object, const TypeInfo& type) const {
    for (const auto& component : object.components()) {
      // Compares registry entries by address, which relies on a type having one TypeInfo in the
      // registry.
      if (TypesOf(world_).FindFor(*component) == &type) {
        return component.get();
      }
    }
    return nullptr;
  }

  // Creates or picks the component and sets its id and enabled state now, but only queues its
  // fields, since they may refer to objects that do not exist yet.
  void ReadComponent(const Json& entry, SceneObject& object, bool isInstance) {
    if (!entry.is_object()) {
      field_detail::Expected(context_, "a component {\"type\": name, \"fields\": {...}}", entry);
    }
    CheckKeys(entry, kComponentKeys, "a component");
    const TypeInfo& type = ComponentType(entry);
    // On a plain object two entries of one type make two components; on an instance both entries
    // would reach the same first one.
    Component* component = isInstance ? OverriddenComponent(object, type) : nullptr;
    if (!component) {
      component = &object.AddComponent(type.createComponent());
    }
    if (entry.contains("id")) {
      RememberId(entry, *component);
    }
    if (entry.contains("enabled")) {
      ReadContext::Step step(context_, "enabled");
      bool enabled = true;
      FieldTraits<bool>::Read(entry.at("enabled"), enabled, context_);
      component->SetEnabled(enabled);
    }
    if (entry.contains("fields")) {
      ReadContext::Step step(context_, "fields");
      const Json& fields = entry.at("fields");
      if (!fields.is_object()) {
        field_detail::Expected(context_, "an object of field values", fields);
      }
      // The steps are copied because the Step objects that make up the current path are gone by
      // the time the fields are read.
      pendingFields_.push_back({component, &type, &fields, context_.steps()});
    }
  }

  // Second pass for one component: restores the error path saved in the first pass, then reads the
  // values one by one. Fields not mentioned keep the value the component already has, from its
  // constructor or from the template.
  void ReadFields(const PendingFields& pending) {
    // A deque builds each Step in place and does not move the earlier ones as it grows, as a
    // vector would.
    std::deque<ReadContext::Step> at;
    for (const std::string& step : pending.steps) {
      at.emplace_back(context_, step);
    }
    // An untyped pointer that field->read writes through; it is only meaningful together with the
    // TypeInfo it came from.
    void* fields = pending.type->FieldsOf(*pending.component);
    for (const auto& [key, value] : pending.fields->items()) {
      ReadContext::Step step(context_, key);
      const FieldInfo* field = pending.type->FindField(key);
      if (!field) {
        const std::vector<std::string> names = pending.type->FieldNames();
        const std::vector<std::string> close = CloseNames(key, names);
        context_.Fail("unknown field '" + key + "' of " + pending.type->name +
                      (close.empty() ? std::string() : " (did you mean " + JoinNames(close) + "?)") +
                      "; its fields are " + JoinNames(names));
      }
      field->read(value, fields, context_);
    }
  }

  // An object id finds the object itself, or its transform or first component of the wanted
  // type; a component id finds that component, or its object. "id/Child/Grandchild" finds an
  // object below the named one by the names on the way, which is how a scene reaches into a
  // template instance, whose own ids belong to the template.
  Object* Resolve(std::string_view id, const ReadContext::Wanted& isWanted) const {
    const std::size_t slash = id.find('/');
    // Without a slash, substr takes the whole id. "level/Player/Head" looks up "level" here and
    // then searches for "Player/Head" below it.
    const auto found = ids_.find(std::string(id.substr(0, slash)));
    if (found == ids_.end()) {
      return nullptr;
    }
    Object* named = found->second.first;
    if (slash != std::string_view::npos) {
      named = Below(*named, id.substr(slash + 1));
      if (named == nullptr) {
        return nullptr;
      }
    }
    // The named object itself is tried first, so its components are considered only when it is not
    // what the field wants.
    if (isWanted(*named)) {
      return named;
    }
    if (auto* object = dynamic_cast<SceneObject*>(named)) {
      for (const auto& component : object->components()) {
        if (isWanted(*component)) {
          return component.get();
        }
      }
    } else if (auto* component = dynamic_cast<Component*>(named);
               component && isWanted(component->sceneObject())) {
      return &component->sceneObject();
    }
    return nullptr;
  }

  // Follows a path of child names from an object, or from the object that owns a component when
  // the id names one. Returns null when there is no such child.
  static SceneObject* Below(Object& named, std::string_view path) {
    auto* object = dynamic_cast<SceneObject*>(&named);
    if (auto* component = dynamic_cast<Component*>(&named)) {
      object = &component->sceneObject();
    }
    Transform* below = object ? object->transform().Find(path) : nullptr;
    return below ? &below->sceneObject() : nullptr;
  }

  World& world_;
  Scene& scene_;
  ReadContext context_;
  // The pointers are not owned; the scene's objects and their components have to outlive the
  // reading of fields.
  std::unordered_map<std::string, std::pair<Object*, std::string>> ids_;  // id -> named, where declared
  std::vector<PendingFields> pendingFields_;
  std::vector<std::pair<SceneObject*, bool>> activeFlags_;
  std::vector<SceneObject*> roots_;
};

// Loads nest (a scene's templates load while the scene loads), so awake stays deferred until
// the outermost load ends.
class DeferredAwake {
 public:
  // The depth counter is shared by the nested loads of a world. Setting the flag again in an inner
  // load changes nothing; only the count tells which load is the outermost.
  DeferredAwake(World& world, int& depth) : world_(world), depth_(depth) {
    ++depth_;
    world_.SetDeferAwake(true);
  }
  ~DeferredAwake() { End(); }
  DeferredAwake(const DeferredAwake&) = delete;
  DeferredAwake& operator=(const DeferredAwake&) = delete;

  // May be called early and again by the destructor; ended_ makes sure the depth is lowered once.
  // For a scene that loads one template the depth goes 1, 2, 1, 0, and only the step to 0 lifts
  // the hold.
  void End() {
    if (ended_) {
      return;
    }
    ended_ = true;
    if (--depth_ == 0) {
      world_.SetDeferAwake(false);
    }
  }

 private:
  World& world_;
  int& depth_;
  bool ended_ = false;
};

}  // namespace

SceneLoader::SceneLoader(World& world) : world_(world) {}

// The file is read and parsed before any object is made, so an unreadable file throws with the
// scene untouched.
std::vector<SceneObject*> SceneLoader::LoadInto(Scene& scene, const std::string& contentPath) {
  return LoadInto(scene, AssetsOf(world_).ReadJson(contentPath), contentPath);
}

std::vector<SceneObject*> SceneLoader::LoadInto(Scene& scene, const nlohmann::json& document,
                                                const std::string& fileName) {
  // Declared outside the try block, so the hold is still in place while a failed load destroys its
  // objects in the handlers below.
  DeferredAwake deferred(world_, AssetsOf(world_).sceneLoadDepth_);
  FileLoad load(world_, scene, fileName);
  try {
    load.Run(document);
  } catch (const ContentError&) {
    // A ContentError already says where in the file it arose, so it is passed on unchanged.
    load.DestroyCreated();
    throw;
  } catch (const std::exception& error) {
    // A component's own code failing while it is made or filled is still this file's failure.
    load.DestroyCreated();
    throw ContentError(fileName, "", std::string("content that loads: ") + error.what());
  }
  // Ended here instead of by the destructor, because the roots are awoken below and this load must
  // have given up its hold by then.
  deferred.End();
  std::vector<SceneObject*> roots = load.roots();
  // The objects of a dormant scene are returned without being awoken.
  if (!scene.dormant()) {
    for (SceneObject* root : roots) {
      world_.AwakeTree(*root);
    }
  }
  return roots;
}

}  // namespace engine
