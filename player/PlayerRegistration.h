#pragma once

namespace engine {
class World;
}

// Makes the player's components, records and data assets loadable by name.
void RegisterPlayer(engine::World& world);
