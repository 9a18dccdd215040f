#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/StoredValue.h"

namespace engine {
class Component;
class SceneObject;
class World;
}  // namespace engine

namespace varnhold_app {

// A log line as a dump shows it: with the frame at whose end the run saw it (0: before frame 1).
struct FrameLogLine {
  std::int64_t frame = 0;
  engine::LogLine line;
};

// A JSON picture of a running world at one frame, for bug reports, black-box tests and checking
// that a replayed run matches the original: the clock, the scenes, every object with its
// placement and every component's reflected fields, working fields included (references as
// hierarchy paths), the key-value store and the log lines since the previous dump. Members keep
// one documented order (docs/replay.md) and only deterministic values go in, so equal runs give
// equal documents. Writing a dump changes nothing in the world.
class StateDump {
 public:
  using Document = nlohmann::ordered_json;

  // `store` is the key-value store's content; `log` the lines to show.
  [[nodiscard]] static Document Capture(engine::World& world, const engine::StoredValues& store,
                                        const std::vector<FrameLogLine>& log);
  // {"key": value} in key order; integers print without a decimal point, floats with one.
  [[nodiscard]] static nlohmann::json Store(const engine::StoredValues& store);

 private:
  [[nodiscard]] static Document Objects(engine::World& world);
  [[nodiscard]] static Document Object(engine::World& world, engine::SceneObject& object);
  [[nodiscard]] static Document Component(engine::World& world, const engine::Component& component);
  [[nodiscard]] static Document Log(const std::vector<FrameLogLine>& log);
  // What the advertising and consent services hold: ad units, impressions, the consent answer.
  [[nodiscard]] static Document Services(engine::World& world);
};

}  // namespace varnhold_app
