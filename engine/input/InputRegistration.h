#pragma once

namespace engine {

class World;

// Makes the on-screen controls (OnScreenStick, OnScreenButton) loadable by name.
void RegisterInput(World& world);

}  // namespace engine
