#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/ContentError.h"

namespace engine {

class SceneObject;
class Scene;
class World;

// Loads assets from the content folder by path and keeps one copy of each. Paths are relative to
// content/ with '/' separators; a path that would leave content/ is refused. Failures throw
// ContentError naming the file and what was wrong, and leave nothing of that load cached.
//
// Kinds: data assets (JSON {"type": ..., "fields": {...}} of a registered DataAsset type),
// templates (SceneObject trees, the scene object format with one root) and any kind a module
// registers a loader for (clips, textures, meshes, controllers...).
//
// Data assets may refer to each other in cycles (a state's transition leads back to the state):
// an asset is known by its path as soon as it is created, so a reference back to it while its
// fields load gets that same asset. A template that contains itself, or a loader that asks for the
// asset it is loading, is reported as a cycle.
//
// Data assets in such a cycle keep each other alive; when the store ends (or a failed load is
// rolled back) every data asset it made that is still alive has its fields reset to their
// defaults, which breaks the cycles. Assets do not outlive the world that loaded them.
//
// Templates live in a dormant scene of their own until the world ends, also after Clear(), so a
// template that something still holds never dangles.
class Assets {
 public:
  using Loader =
      std::function<std::shared_ptr<void>(const std::filesystem::path& file, const std::string& path)>;

  explicit Assets(World& world);
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  // A data asset type T also accepts a file of any registered type derived from T.
  template <class T>
  std::shared_ptr<T> Load(const std::string& path) {
    if constexpr (std::is_base_of_v<DataAsset, T>) {
      const auto isWanted = [](const DataAsset& asset) { return dynamic_cast<const T*>(&asset) != nullptr; };
      return std::dynamic_pointer_cast<T>(LoadDataAsset(path, typeid(T), isWanted));
    } else {
      return std::static_pointer_cast<T>(Load(path, typeid(T)));
    }
  }
  // Data assets through this form must be of exactly `type`.
  std::shared_ptr<void> Load(const std::string& path, const std::type_info& type);

  template <class T>
  void RegisterLoader(
      std::function<std::shared_ptr<T>(const std::filesystem::path& file, const std::string& path)> load) {
    RegisterLoader(typeid(T),
                   [load = std::move(load)](const std::filesystem::path& file, const std::string& path) {
                     return std::static_pointer_cast<void>(load(file, path));
                   });
  }
  void RegisterLoader(const std::type_info& type, Loader loader);

  // The file for a content path; throws ContentError when it leaves content/ or is malformed.
  [[nodiscard]] std::filesystem::path Resolve(std::string_view path) const;
  [[nodiscard]] const std::filesystem::path& root() const { return root_; }
  // Reads and parses a JSON file of content; throws ContentError with the parser's position.
  [[nodiscard]] nlohmann::json ReadJson(std::string_view path) const;

  // Drops every cached asset (templates included); later loads read the files again.
  void Clear();

 private:
  friend class SceneLoader;
  using DataAssetWanted = std::function<bool(const DataAsset&)>;

  std::shared_ptr<DataAsset> LoadDataAsset(const std::string& path, const std::type_info& asked,
                                           const DataAssetWanted& isWanted);
  std::shared_ptr<DataAsset> ReadDataAsset(const std::string& path);
  std::shared_ptr<void> LoadTemplate(const std::string& path);
  std::shared_ptr<void> LoadWithLoader(const std::string& path, const std::type_info& type);
  // Runs one load; the outermost one forgets everything it cached when it fails.
  std::shared_ptr<void> Tracked(const std::string& key, const std::string& path,
                                const std::function<std::shared_ptr<void>()>& load);
  void Forget(const std::vector<std::string>& keys);
  void ResetFields(DataAsset& asset) const;

  World& world_;
  std::filesystem::path root_;  // canonical
  std::unordered_map<std::type_index, Loader> loaders_;
  std::unordered_map<std::string, std::shared_ptr<void>> cache_;  // key: kind + '|' + path
  std::unordered_set<std::string> loading_;                       // keys whose load has not ended
  std::vector<std::string> loadChain_;                            // paths in load order, for cycle reports
  std::vector<std::string> cachedByThisLoad_;                // keys cached since the outermost load began
  std::vector<std::weak_ptr<DataAsset>> createdDataAssets_;  // to break reference cycles at the end
  int loadDepth_ = 0;
  int sceneLoadDepth_ = 0;            // SceneLoader nesting: awake stays deferred until the outermost ends
  std::unique_ptr<Scene> templates_;  // holds template trees; never awoken, never stepped
};

}  // namespace engine
