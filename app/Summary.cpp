#include "app/Summary.h"

#include <cstdio>

#include "engine/core/World.h"

namespace varnhold_app {

std::string Summary(const engine::World& world, int errorsLogged) {
  char line[256];
  std::snprintf(line, sizeof line, "varnhold: frames=%lld game_time=%.2fs errors=%d",
                static_cast<long long>(world.clock().frameCount()), world.clock().time(), errorsLogged);
  return line;
}

}  // namespace varnhold_app
