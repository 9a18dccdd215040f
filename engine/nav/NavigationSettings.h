#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Section "navigation" of content/settings/project.json:
//   {"cacheDirectory": "/var/tmp/varnhold/navCache", "maxAgents": 512}
struct NavigationSettings {
  static constexpr int kMaxAgentsLimit = 4096;

  std::filesystem::path cacheDirectory;  // empty: DefaultCacheDirectory()
  int maxAgents = 512;                   // 1..kMaxAgentsLimit agents on the mesh at once

  // Unknown keys and wrong values are left at their defaults, each adding a line to `problems`
  // that names the key and what was wrong, as PhysicsSettings::Read does.
  static NavigationSettings FromSection(const nlohmann::json& section, std::vector<std::string>& problems);
  // navCache in the user's cache folder: $XDG_CACHE_HOME/varnhold, else ~/.cache/varnhold.
  static std::filesystem::path DefaultCacheDirectory();
};

}  // namespace engine
