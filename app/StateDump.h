#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/StoredValue.h"

namespace engine {
class World;
}

namespace varnhold_app {

// A JSON picture of a running world at one frame, for bug reports and for checking that a
// replayed run matches the original: the clock, the scenes, every object with its placement and
// every component's registered fields (references as hierarchy paths), the key-value store and
// the log so far. Built only from deterministic values, so equal runs give equal documents.
class StateDump {
 public:
  // `store` is the key-value store's content; `log` the lines written so far.
  [[nodiscard]] static nlohmann::json Capture(engine::World& world, const engine::StoredValues& store,
                                              const std::vector<engine::LogLine>& log);
  // {"key": value} in key order; integers print without a decimal point, floats with one.
  [[nodiscard]] static nlohmann::json Store(const engine::StoredValues& store);

 private:
  [[nodiscard]] static nlohmann::json Objects(engine::World& world);
  // What the advertising and consent services hold: ad units, impressions, the consent answer.
  [[nodiscard]] static nlohmann::json Services(engine::World& world);
};

}  // namespace varnhold_app
