#pragma once

namespace engine {
class World;
}

// Makes the enemies' shared components and data assets loadable by name.
void RegisterEnemies(engine::World& world);
