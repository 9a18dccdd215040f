#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/platform/ServiceSettings.h"

namespace engine {

class World;

// The services' settings for the whole run, read once from the content folder's
// settings/services.json when a service first asks. A file that is missing or cannot be used is
// logged as an error naming what is wrong, and the services run on the built-in defaults (no ad
// units, no probe address), so their callers see failures rather than a crash.
class ServiceConfiguration : public WorldSystem {
 public:
  explicit ServiceConfiguration(World& world);

  [[nodiscard]] const ServiceSettings& settings() const { return settings_; }
  // For tests and tools: changes take effect at the services' next use.
  [[nodiscard]] ServiceSettings& settings() { return settings_; }

 private:
  ServiceSettings settings_;
};

}  // namespace engine
