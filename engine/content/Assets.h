#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/content/ContentError.h"

namespace engine {

class GameObject;
class Scene;
class World;

// Loads assets from the content folder by path and keeps one copy of each. Paths are relative to
// content/ with '/' separators; a path that would leave content/ is refused. Failures throw
// ContentError naming the file and what was wrong.
//
// Kinds: data assets (JSON {"type": ..., "fields": {...}} of a registered DataAsset type),
// templates (GameObject trees, the scene object format with one root) and any kind a module
// registers a loader for (clips, textures, meshes, controllers...).
class Assets {
 public:
  using Loader = std::function<std::shared_ptr<void>(const std::filesystem::path& file, const std::string& path)>;

  explicit Assets(World& world);
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  template <class T>
  std::shared_ptr<T> Load(const std::string& path) {
    return std::static_pointer_cast<T>(Load(path, typeid(T)));
  }
  std::shared_ptr<void> Load(const std::string& path, const std::type_info& type);

  template <class T>
  void RegisterLoader(std::function<std::shared_ptr<T>(const std::filesystem::path& file, const std::string& path)> load) {
    RegisterLoader(typeid(T), [load = std::move(load)](const std::filesystem::path& file, const std::string& path) {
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
  std::shared_ptr<void> LoadDataAsset(const std::string& path, const std::type_info& type);
  std::shared_ptr<void> LoadTemplate(const std::string& path);

  World& world_;
  std::filesystem::path root_;
  std::unordered_map<std::type_index, Loader> loaders_;
  std::unordered_map<std::string, std::shared_ptr<void>> cache_;  // key: type name + '|' + path
  std::unique_ptr<Scene> templates_;  // holds template trees; never awoken, never stepped
};

}  // namespace engine
