#pragma once

namespace engine {
class World;
}

// Makes the level-wide services, the player's health and the screen flashes loadable by name.
void RegisterGameplay(engine::World& world);
