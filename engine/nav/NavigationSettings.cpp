/*
 * Turns the project's navigation section into settings and works out the fallback cache folder
 * from the environment. Parsing starts from the defaults and overwrites a field only once its
 * value has passed the checks, so one bad key never spoils the others. Problems are handed back to
 * the caller rather than logged here.
 */
#include "engine/nav/NavigationSettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace engine {

NavigationSettings NavigationSettings::FromSection(const nlohmann::json& section,
                                                   std::vector<std::string>& problems) {
  NavigationSettings settings;
  const auto report = [&problems](const std::string& text) { problems.push_back(text); };
  if (!section.is_object()) {
    report("navigation: expected an object");
    return settings;
  }
  for (const auto& [key, value] : section.items()) {
    if (key == "cacheDirectory") {
      if (value.is_string() && !value.get<std::string>().empty()) {
        settings.cacheDirectory = value.get<std::string>();
      } else {
        report("navigation.cacheDirectory: expected a folder path (a non-empty string)");
      }
    } else if (key == "maxAgents") {
      // The range is tested as long long before narrowing to int, so 5000000000 is reported
      // instead of wrapping; 1 and 4096 pass, 0 and 4097 do not.
      if (value.is_number_integer() && value.get<long long>() >= 1 &&
          value.get<long long>() <= kMaxAgentsLimit) {
        settings.maxAgents = value.get<int>();
      } else {
        report("navigation.maxAgents: expected a whole number from 1 to " + std::to_string(kMaxAgentsLimit));
      }
    } else {
      report("navigation." + key + ": unknown setting (known: cacheDirectory, maxAgents)");
    }
  }
  return settings;
}

std::filesystem::path NavigationSettings::DefaultCacheDirectory() {
  // The user's own cache folder, not the shared temporary one, where another user could put a
  // file first. Only an absolute XDG_CACHE_HOME counts; a relative one is to be ignored.
  const char* cacheHome = std::getenv("XDG_CACHE_HOME");
  if (cacheHome && std::filesystem::path(cacheHome).is_absolute()) {
    return std::filesystem::path(cacheHome) / "varnhold" / "navCache";
  }
  const char* home = std::getenv("HOME");
  if (home && *home) {
    return std::filesystem::path(home) / ".cache" / "varnhold" / "navCache";
  }
  // With neither variable usable the path is relative, so it depends on the process's working
  // directory.
  return std::filesystem::path("varnhold-cache") / "navCache";
}

}  // namespace engine
