#pragma once

#include "engine/core/Layers.h"

namespace enemy_test {

// The humanoid enemy templates, under content/templates/.
inline constexpr const char* kPatroller = "enemies/Patroller.json";
inline constexpr const char* kBrawler = "enemies/Brawler.json";
// What their yards walk on: the floor and walls of the Default layer. The player's kinematic body
// and the enemies' own capsules stay out of the mesh.
inline constexpr engine::LayerMask kWalkable = engine::LayerMask::Of(0);

}  // namespace enemy_test
