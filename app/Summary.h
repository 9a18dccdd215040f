#pragma once

#include <string>

namespace engine {
class World;
}

namespace varnhold_app {

// The one line a headless run prints at its end.
std::string Summary(const engine::World& world, int errorsLogged);

}  // namespace varnhold_app
