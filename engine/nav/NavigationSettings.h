#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Section "navigation" of content/settings/project.json:
//   {"cacheDirectory": "/var/tmp/varnhold/navCache", "maxAgents": 512}
struct NavigationSettings {
  static constexpr int kMaxAgentsLimit = 4096;

  std::filesystem::path cacheDirectory;  // empty: DefaultCacheDirectory()
  int maxAgents = 512;                   // 1..kMaxAgentsLimit agents on the mesh at once

  // Unknown keys and wrong values are described in `problems` (one per line) and left at their
  // defaults.
  static NavigationSettings FromSection(const nlohmann::json& section, std::string& problems);
  // navCache in the user's cache folder: $XDG_CACHE_HOME/varnhold, else ~/.cache/varnhold.
  static std::filesystem::path DefaultCacheDirectory();
};

}  // namespace engine
