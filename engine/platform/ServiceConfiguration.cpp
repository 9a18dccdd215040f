/*
 * Loads the service settings in the constructor and turns a ContentError into a log entry, so
 * construction still succeeds.
 */
#include "engine/platform/ServiceConfiguration.h"

#include <filesystem>

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

ServiceConfiguration::ServiceConfiguration(World& world) {
  try {
    const std::filesystem::path file = AssetsOf(world).Resolve(ServiceSettings::kPath);
    if (!std::filesystem::exists(file)) {
      Log::Error(
          std::string("Services: ") + ServiceSettings::kPath +
          " is missing from the content folder; ads have no units and the connectivity probe no address");
      return;
    }
    // The assignment happens only after Read has returned, so a throw leaves settings_ with all
    // its defaults, not a mix of defaults and file values.
    settings_ = ServiceSettings::Read(world, AssetsOf(world).ReadJson(ServiceSettings::kPath),
                                      ServiceSettings::kPath);
  } catch (const ContentError& error) {
    Log::Error(std::string("Services: ") + error.what() + "; the services run on their defaults");
  }
}

}  // namespace engine
