#pragma once

namespace engine {
class World;
}

// Makes the weapons' components, records and data assets loadable by name.
void RegisterWeapons(engine::World& world);
