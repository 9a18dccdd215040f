#pragma once

namespace engine {
class World;
}

namespace varnhold_app {

// Registers every component, record and data asset type that content may name, and every asset
// kind it may load, with `world`. Runs before the first scene loads.
void RegisterCatalogue(engine::World& world);

}  // namespace varnhold_app
