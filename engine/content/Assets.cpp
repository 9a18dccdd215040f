/*
 * Loads assets from content paths and caches them by kind and path. Load picks one of three
 * routes: templates are built into a dormant scene, data assets are read from JSON through their
 * registered fields, and other types go to a registered loader. A cache miss on each route runs
 * through Tracked, which detects cycles and, when the outermost load fails, has Forget undo what
 * was cached since it began. Resolve keeps the paths it returns inside the content root.
 */
#include "engine/content/Assets.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/JsonFile.h"
#include "engine/content/NameSuggestions.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Cache key prefixes. They keep one path loaded as two kinds apart, and tell Forget how to clean
// up an entry.
const std::string kDataKind = "data|";
const std::string kTemplateKind = "template|";
const std::vector<std::string> kDataAssetKeys{"type", "fields"};

// Resolve compares canonical paths against this root, so links in the root itself must be resolved
// too.
fs::path CanonicalRoot(const fs::path& root) {
  std::error_code error;
  fs::path canonical = fs::weakly_canonical(fs::absolute(root, error), error);
  return error ? fs::absolute(root).lexically_normal() : canonical;
}

// Compares whole path parts, not text, so /game/content2/a is not inside /game/content although
// the string begins the same. The root counts as inside itself.
bool IsInside(const fs::path& root, const fs::path& candidate) {
  auto rootPart = root.begin();
  auto candidatePart = candidate.begin();
  for (; rootPart != root.end(); ++rootPart, ++candidatePart) {
    // A trailing separator shows up as an empty last part.
    if (rootPart->empty() && std::next(rootPart) == root.end()) {
      return true;
    }
    if (candidatePart == candidate.end() || *rootPart != *candidatePart) {
      return false;
    }
  }
  return true;
}

std::string TypeNameFor(const std::type_info& type, const TypeRegistry& types) {
  const TypeInfo* info = types.Find(std::type_index(type));
  return info ? info->name : DemangledTypeName(type);
}

}  // namespace

Assets::Assets(World& world)
    : world_(world),
      root_(CanonicalRoot(world.settings().contentRoot)),
      templates_(std::make_unique<Scene>(world, "templates", -1, /*dormant*/ true)) {}

// Data assets may hold shared pointers to each other, and such a ring would outlive the cache.
// Resetting the fields of those still alive breaks it. This looks types up through the world, so
// the world's type registry must still exist here.
Assets::~Assets() {
  for (const std::weak_ptr<DataAsset>& created : createdDataAssets_) {
    if (const std::shared_ptr<DataAsset> asset = created.lock()) {
      ResetFields(*asset);
    }
  }
  cache_.clear();
  templates_.reset();
}

// A later loader for the same type replaces the earlier one; assets already cached stay as they
// are.
void Assets::RegisterLoader(const std::type_info& type, Loader loader) {
  loaders_.insert_or_assign(std::type_index(type), std::move(loader));
}

fs::path Assets::Resolve(std::string_view path) const {
  const std::string name(path);
  const auto refuse = [&](const std::string& why) {
    throw ContentError(name, "", "expected a content path inside content/ with '/' separators: " + why);
  };
  if (path.empty()) {
    refuse("the path is empty");
  }
  if (path.find('\\') != std::string_view::npos) {
    refuse("it contains a backslash");
  }
  if (path.find('\0') != std::string_view::npos) {
    refuse("it contains a NUL character");
  }
  const fs::path relative(name);
  if (path.front() == '/' || relative.is_absolute() || relative.has_root_name()) {
    refuse("it is absolute");
  }
  // Only a whole part counts: "a..b" passes, while "a/../b" is refused even though it stays
  // inside.
  for (const fs::path& part : relative) {
    if (part == "..") {
      refuse("it climbs out with '..'");
    }
  }
  std::error_code error;
  // Follows links, which the checks on the text above cannot see. The file need not exist, so a
  // missing one is reported only when it is read.
  const fs::path resolved = fs::weakly_canonical(root_ / relative, error);
  if (error || !IsInside(root_, resolved)) {
    refuse("it leads outside content/");
  }
  return resolved;
}

nlohmann::json Assets::ReadJson(std::string_view path) const {
  return ReadJsonFile(Resolve(path), std::string(path));
}

// Assets held elsewhere live on, but the next request for a path loads it anew.
void Assets::Clear() {
  cache_.clear();
}

std::shared_ptr<void> Assets::Load(const std::string& path, const std::type_info& type) {
  if (type == typeid(SceneObject)) {
    return LoadTemplate(path);
  }
  const TypeInfo* info = TypesOf(world_).Find(std::type_index(type));
  if (info && info->kind == TypeKind::DataAsset) {
    // The match is exact: an asset of a derived type is refused, because the caller gets an
    // untyped pointer and takes it for `type`.
    const std::shared_ptr<DataAsset> asset =
        LoadDataAsset(path, type, [&](const DataAsset& candidate) { return typeid(candidate) == type; });
    // Shares ownership of the asset but points at what FieldsOf returns, as a base class pointer
    // need not have the address of the whole object.
    return std::shared_ptr<void>(asset, info->FieldsOf(*asset));
  }
  return LoadWithLoader(path, type);
}

std::shared_ptr<DataAsset> Assets::LoadDataAsset(const std::string& path, const std::type_info& asked,
                                                 const DataAssetWanted& isWanted) {
  const std::string key = kDataKind + path;
  const auto cached = cache_.find(key);
  // Entries are stored from DataAsset pointers, so the untyped pointer must be cast back to
  // exactly DataAsset. Looking in the cache before calling Tracked is what lets data assets refer
  // to each other in a ring: one still being read is found here and is not taken for a cycle.
  const std::shared_ptr<DataAsset> asset = cached != cache_.end()
                                               ? std::static_pointer_cast<DataAsset>(cached->second)
                                               : std::static_pointer_cast<DataAsset>(Tracked(key, path, [&] {
                                                   return std::static_pointer_cast<void>(ReadDataAsset(path));
                                                 }));
  // Checked on cached assets too, since the key holds the path but not the type asked for.
  if (!isWanted(*asset)) {
    const TypeInfo* found = TypesOf(world_).Find(std::type_index(typeid(*asset)));
    throw ContentError(path, "/type",
                       "expected a data asset of type " + TypeNameFor(asked, TypesOf(world_)) + ", found " +
                           (found ? found->name : DemangledTypeName(typeid(*asset))));
  }
  return asset;
}

std::shared_ptr<DataAsset> Assets::ReadDataAsset(const std::string& path) {
  const nlohmann::json document = ReadJson(path);
  ReadContext context(world_, path);
  if (!document.is_object()) {
    field_detail::Expected(context, "a data asset {\"type\": name, \"fields\": {...}}", document);
  }
  // Unknown keys are refused, so that a misspelt "fields" is an error and not an asset left at its
  // defaults.
  for (const auto& [key, value] : document.items()) {
    if (std::find(kDataAssetKeys.begin(), kDataAssetKeys.end(), key) == kDataAssetKeys.end()) {
      ReadContext::Step step(context, key);
      context.Fail("unknown key '" + key + "' of a data asset; its keys are " + JoinNames(kDataAssetKeys));
    }
  }
  if (!document.contains("type")) {
    context.Fail("a data asset needs \"type\", a registered data asset type name");
  }
  const TypeInfo* info = nullptr;
  {
    ReadContext::Step step(context, "type");
    std::string typeName;
    FieldTraits<std::string>::Read(document.at("type"), typeName, context);
    info = TypesOf(world_).Find(typeName);
    if (!info || info->kind != TypeKind::DataAsset) {
      context.Fail(UnknownName("data asset type", typeName, TypesOf(world_).Names(TypeKind::DataAsset)));
    }
    if (!info->createDataAsset) {
      context.Fail("'" + typeName +
                   "' cannot be created from content (it is abstract or has no default constructor)");
    }
  }
  std::shared_ptr<DataAsset> asset = info->createDataAsset();
  asset->assetPath = path;
  // Weak, so this list keeps nothing alive; the destructor uses it to find the assets that remain.
  createdDataAssets_.push_back(asset);
  // Known before its fields load, so that assets it refers to may refer back to it.
  const std::string key = kDataKind + path;
  cache_.insert_or_assign(key, asset);
  // Recorded before the fields are read, so that a failure in them also removes this half-filled
  // entry.
  cachedByThisLoad_.push_back(key);
  if (document.contains("fields")) {
    ReadContext::Step step(context, "fields");
    field_detail::ReadRecord(document.at("fields"), info->FieldsOf(*asset), *info, context);
  }
  return asset;
}

std::shared_ptr<void> Assets::LoadTemplate(const std::string& path) {
  const std::string key = kTemplateKind + path;
  if (const auto cached = cache_.find(key); cached != cache_.end()) {
    return cached->second;
  }
  return Tracked(key, path, [&] {
    const nlohmann::json document = ReadJson(path);
    // Checked before anything is added to the dormant scene. An empty list is refused as well, as
    // `roots.front()` below needs an element.
    if (document.is_object() && document.contains("objects") && document.at("objects").is_array() &&
        document.at("objects").size() != 1) {
      throw ContentError(path, "/objects",
                         "expected exactly one root object in a template, found " +
                             std::to_string(document.at("objects").size()));
    }
    const std::vector<SceneObject*> roots = SceneLoader(world_).LoadInto(*templates_, document, path);
    // The dormant scene owns the tree; the pointer only names it.
    return std::static_pointer_cast<void>(std::shared_ptr<SceneObject>(roots.front(), [](SceneObject*) {}));
  });
}

std::shared_ptr<void> Assets::LoadWithLoader(const std::string& path, const std::type_info& type) {
  // The type is part of the key, so one path asked for as two types gives two separate assets.
  const std::string key = std::string(type.name()) + "|" + path;
  if (const auto cached = cache_.find(key); cached != cache_.end()) {
    return cached->second;
  }
  const auto loader = loaders_.find(std::type_index(type));
  if (loader == loaders_.end()) {
    throw ContentError(path, "",
                       "no loader is registered for assets of type " + TypeNameFor(type, TypesOf(world_)));
  }
  return Tracked(key, path, [&] {
    const fs::path file = Resolve(path);
    std::shared_ptr<void> asset;
    // A ContentError passes through unchanged, keeping its own path and place; other standard
    // exceptions are wrapped so that the message names the asset.
    try {
      asset = loader->second(file, path);
    } catch (const ContentError&) {
      throw;
    } catch (const std::exception& error) {
      throw ContentError(path, "", std::string("a loadable asset: ") + error.what());
    }
    if (!asset) {
      throw ContentError(path, "", "a loadable asset: its loader returned nothing");
    }
    return asset;
  });
}

// Runs `load` with its key marked as in progress, then caches the result. Loads nest when an asset
// refers to others, and `cachedByThisLoad_` gathers keys across the nesting until the outermost
// load ends. If data asset A has loaded B and then fails on a later field, both are forgotten, so
// no entry from the failed load remains.
std::shared_ptr<void> Assets::Tracked(const std::string& key, const std::string& path,
                                      const std::function<std::shared_ptr<void>()>& load) {
  if (loading_.contains(key)) {
    // The chain is cut to start at the repeated path: with a, b and c loading, asking for b again
    // reports "b -> c -> b".
    std::vector<std::string> chain(std::find(loadChain_.begin(), loadChain_.end(), path), loadChain_.end());
    chain.push_back(path);
    std::string cycle;
    for (const std::string& step : chain) {
      cycle += cycle.empty() ? step : " -> " + step;
    }
    throw ContentError(path, "", "an asset that does not contain itself, found the cycle " + cycle);
  }
  loading_.insert(key);
  loadChain_.push_back(path);
  ++loadDepth_;
  const auto finish = [&] {
    --loadDepth_;
    loadChain_.pop_back();
    loading_.erase(key);
  };
  try {
    std::shared_ptr<void> asset = load();
    finish();
    cache_.insert_or_assign(key, asset);
    cachedByThisLoad_.push_back(key);
    // A nested load leaves its keys listed, because the load around it may still fail.
    if (loadDepth_ == 0) {
      cachedByThisLoad_.clear();
    }
    return asset;
  } catch (...) {
    finish();
    if (loadDepth_ == 0) {
      Forget(cachedByThisLoad_);
      cachedByThisLoad_.clear();
    }
    throw;
  }
}

void Assets::Forget(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    const auto cached = cache_.find(key);
    // A data asset's key is listed twice, by ReadDataAsset and by Tracked, so the second time it
    // is already gone.
    if (cached == cache_.end()) {
      continue;
    }
    if (key.starts_with(kTemplateKind)) {
      // The cached pointer does not own the tree, so erasing the entry alone would leave the
      // object in the dormant scene.
      world_.DestroyNow(*static_cast<SceneObject*>(cached->second.get()));
    } else if (key.starts_with(kDataKind)) {
      // Assets from the same failed load may point at each other; clearing their fields lets them
      // be freed.
      ResetFields(*std::static_pointer_cast<DataAsset>(cached->second));
    }
    cache_.erase(cached);
  }
}

// Copies the fields of a newly made asset of the same type over this one, which drops the
// references it held. A type that cannot be created is left alone.
void Assets::ResetFields(DataAsset& asset) const {
  const TypeInfo* info = TypesOf(world_).Find(std::type_index(typeid(asset)));
  if (!info || !info->createDataAsset) {
    return;
  }
  const std::shared_ptr<DataAsset> blank = info->createDataAsset();
  CopyContext noRemapping;
  field_detail::CopyRecord(info->FieldsOf(*blank), info->FieldsOf(asset), *info, noRemapping);
}

}  // namespace engine
