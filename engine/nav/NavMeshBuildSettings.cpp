/*
 * Checks the build settings field by field against their limits and words the first one that
 * fails, so that a build can stop before any value is used.
 */
#include "engine/nav/NavMeshBuildSettings.h"

#include <cmath>
#include <sstream>

namespace engine {
namespace {

std::optional<std::string> OutOfRange(const char* field, float value, float low, float high,
                                      const char* limits) {
  // The finite test also covers infinities; NaN would fail the comparisons by itself.
  if (std::isfinite(value) && value >= low && value <= high) {
    return std::nullopt;
  }
  std::ostringstream text;
  text << field << " is " << value << ", expected " << limits;
  return text.str();
}

}  // namespace

std::optional<std::string> NavMeshBuildSettings::Problem() const {
  constexpr float kHuge = 1e6f;
  constexpr float kTiny = 1e-4f;
  // The order decides which message is returned. agentHeight comes before agentClimb because it is
  // the upper limit for it: with a height of 0 and a climb of 0.4 both fail, and the height is
  // named.
  for (auto problem : {OutOfRange("agentRadius", agentRadius, kTiny, kHuge, "a radius > 0 metres"),
                       OutOfRange("agentHeight", agentHeight, kTiny, kHuge, "a height > 0 metres"),
                       OutOfRange("agentClimb", agentClimb, 0, agentHeight, "0 to agentHeight metres"),
                       OutOfRange("agentSlope", agentSlope, 0, 89, "0 to 89 degrees"),
                       OutOfRange("cellSize", cellSize, 0.02f, 2, "0.02 to 2 metres"),
                       OutOfRange("cellHeight", cellHeight, 0.01f, 1, "0.01 to 1 metres"),
                       OutOfRange("minRegionArea", minRegionArea, 0, kHuge, "an area >= 0 square metres")}) {
    if (problem) {
      return problem;
    }
  }
  return std::nullopt;
}

}  // namespace engine
