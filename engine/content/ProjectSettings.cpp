/*
 * Reads the project settings from JSON, validates them and answers lookups on them. Load sends
 * each top-level key to its reader: the scene and tag lists go through ReadUniqueNames, the layers
 * through ReadLayers, and module sections are kept as raw JSON that Section hands out later.
 * Errors carry the file and a slash-separated path to the offending value. A key that is absent
 * leaves its part at the default.
 */
#include "engine/content/ProjectSettings.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"
#include "engine/content/NameSuggestions.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Keeps the order of the array, which matters for scenes because a scene's position is its build
// index. Empty and repeated names are errors, reported at their element, such as "/scenes/2" for
// the third one.
std::vector<std::string> ReadUniqueNames(const Json& value, const std::string& file, const std::string& key,
                                         const std::string& what) {
  if (!value.is_array()) {
    throw ContentError(file, "/" + key, "expected an array of " + what);
  }
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::string where = "/" + key + "/" + std::to_string(i);
    if (!value[i].is_string() || value[i].get<std::string>().empty()) {
      throw ContentError(file, where, "expected a non-empty string");
    }
    const std::string name = value[i].get<std::string>();
    // insert returns false in second when the name was already there.
    if (!seen.insert(name).second) {
      throw ContentError(file, where, "'" + name + "' is listed twice");
    }
    names.push_back(name);
  }
  return names;
}

void SetLayer(LayerNames& layers, int layer, const Json& name, const std::string& file,
              const std::string& where) {
  if (!name.is_string()) {
    throw ContentError(file, where, "expected a layer name (a string)");
  }
  layers.Set(layer, name.get<std::string>());
}

// An object {"8": "Player", ...} names some layers and keeps the built-in names of the rest; an
// array names all 32 in order.
LayerNames ReadLayers(const Json& value, const std::string& file) {
  LayerNames layers;
  if (value.is_array()) {
    if (value.size() > LayerNames::kCount) {
      throw ContentError(file, "/layers",
                         "expected at most 32 layer names, found " + std::to_string(value.size()));
    }
    // The array form starts from no names at all, so an array of 3 names layers 0 to 2 and leaves
    // the rest unnamed.
    for (int layer = 0; layer < LayerNames::kCount; ++layer) {
      layers.Set(layer, "");
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
      SetLayer(layers, static_cast<int>(i), value[i], file, "/layers/" + std::to_string(i));
    }
  } else if (value.is_object()) {
    for (const auto& [key, name] : value.items()) {
      const std::string where = "/layers/" + key;
      // Stays -1 for a key that is no usable number, so that the range check below reports bad
      // text and bad indices alike.
      int layer = -1;
      try {
        std::size_t used = 0;
        layer = std::stoi(key, &used);
        // stoi stops at the first character it cannot use: "8x" gives 8 with used at 1, while the
        // key has 2 characters.
        if (used != key.size()) {
          layer = -1;
        }
      } catch (const std::exception&) {
        layer = -1;
      }
      if (layer < 0 || layer >= LayerNames::kCount) {
        throw ContentError(file, where,
                           "expected a layer index from 0 to 31 as the key, found '" + key + "'");
      }
      SetLayer(layers, layer, name, file, where);
    }
  } else {
    throw ContentError(file, "/layers", "expected an object of layer index to name, or an array of names");
  }
  std::unordered_set<std::string> seen;
  // Checked on the finished set, because a name given in the object form may also clash with a
  // built-in name that was kept. Unnamed layers may repeat.
  for (int layer = 0; layer < LayerNames::kCount; ++layer) {
    const std::string& name = layers.Name(layer);
    if (!name.empty() && !seen.insert(name).second) {
      throw ContentError(file, "/layers", "the layer name '" + name + "' is used twice");
    }
  }
  return layers;
}

}  // namespace

void ProjectSettings::Load(const std::string& file) {
  // With an error_code the check does not throw; a path that cannot be examined counts as missing.
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    *this = ProjectSettings{};
    return;
  }
  const Json document = ReadJsonFile(file, file);
  if (!document.is_object()) {
    throw ContentError(file, "", "expected an object of settings sections");
  }
  // Built aside and taken over only when the whole file is good.
  ProjectSettings loaded;
  for (const auto& [key, value] : document.items()) {
    if (key == "scenes") {
      loaded.buildList_ = ReadUniqueNames(value, file, key, "scene content paths");
    } else if (key == "tags") {
      loaded.tags_ = ReadUniqueNames(value, file, key, "tag names");
      // A tag list in the file replaces the default list instead of adding to it, so the starting
      // tag must be listed again.
      if (std::find(loaded.tags_.begin(), loaded.tags_.end(), "Untagged") == loaded.tags_.end()) {
        throw ContentError(file, "/tags",
                           "expected the tags to include \"Untagged\", the tag objects start with");
      }
    } else if (key == "layers") {
      loaded.layers_ = ReadLayers(value, file);
    } else if (std::find(kModuleSections.begin(), kModuleSections.end(), key) != kModuleSections.end()) {
      // Stored unchecked; the content of a section is left to the module that reads it.
      loaded.sections_[key] = value;
    } else {
      std::vector<std::string> known{"scenes", "tags", "layers"};
      known.insert(known.end(), kModuleSections.begin(), kModuleSections.end());
      // A misspelt section would otherwise be ignored, its module left at its defaults.
      throw ContentError(file, "/" + key, UnknownName("project settings key", key, known));
    }
  }
  *this = std::move(loaded);
}

const nlohmann::json& ProjectSettings::Section(std::string_view name) const {
  // Static, because the function returns a reference that has to outlive the call.
  static const nlohmann::json kEmpty = nlohmann::json::object();
  const auto found = sections_.find(std::string(name));
  return found == sections_.end() ? kEmpty : *found;
}

// Replaces the whole section, without merging and without checking the name against
// kModuleSections.
void ProjectSettings::SetSection(const std::string& name, nlohmann::json section) {
  sections_[name] = std::move(section);
}

// The first entry that matches by path or by name wins, so of two scenes with the same file name
// in different folders the later one is reached only by its path.
int ProjectSettings::BuildIndexOf(std::string_view nameOrPath) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i) {
    if (buildList_[i] == nameOrPath || SceneName(buildList_[i]) == nameOrPath) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// "scenes/Level1.json" gives "Level1".
std::string ProjectSettings::SceneName(std::string_view scenePath) {
  return std::filesystem::path(scenePath).stem().string();
}

}  // namespace engine
