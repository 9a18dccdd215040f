#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
class World;
}

namespace varnhold {

// A JSON picture of a running world at one frame, for bug reports and for checking that a
// replayed run matches the original: the clock, the scenes, every object with its placement and
// every component's registered fields (references as hierarchy paths), the key-value store and
// the log so far. Built only from deterministic values, so equal runs give equal documents.
class StateDump {
 public:
  // `store` is the key-value store's content as {"key": value}; `log` the lines written so far.
  [[nodiscard]] static nlohmann::json Capture(engine::World& world, nlohmann::json store,
                                              const std::vector<engine::LogLine>& log);

 private:
  [[nodiscard]] static nlohmann::json Objects(engine::World& world);
};

}  // namespace varnhold
