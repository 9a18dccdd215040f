#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Layers.h"

namespace engine {

// content/settings/project.json: the scene build list, the 32 layer names, tags, and sections that
// other modules read for themselves (kModuleSections).
class ProjectSettings {
 public:
  // The sections modules read for themselves; any other key but the build list, tags and layers
  // is an error.
  static constexpr std::array<std::string_view, 3> kModuleSections{"physics", "quality", "navigation"};

  // Reads the file; throws ContentError on a malformed one. A missing file gives the defaults.
  void Load(const std::string& file);

  [[nodiscard]] const LayerNames& layers() const { return layers_; }
  LayerNames& layers() { return layers_; }
  [[nodiscard]] const std::vector<std::string>& buildList() const { return buildList_; }  // scene paths
  std::vector<std::string>& buildList() { return buildList_; }
  [[nodiscard]] const std::vector<std::string>& tags() const { return tags_; }
  // A section by name; an empty object when absent.
  [[nodiscard]] const nlohmann::json& Section(std::string_view name) const;
  void SetSection(const std::string& name, nlohmann::json section);

  // Build index of a scene by its name (the file name without extension) or path; -1 if absent.
  [[nodiscard]] int BuildIndexOf(std::string_view nameOrPath) const;
  [[nodiscard]] static std::string SceneName(std::string_view scenePath);

 private:
  LayerNames layers_;
  std::vector<std::string> buildList_;
  std::vector<std::string> tags_{"Untagged", "Player",     "MainCamera",    "Respawn",
                                 "Finish",   "EditorOnly", "GameController"};
  nlohmann::json sections_ = nlohmann::json::object();
};

}  // namespace engine
