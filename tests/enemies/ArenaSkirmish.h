#pragma once

// The arena's gap yard as a skirmish: ten (or `perKind`) shooters and jumpers more, all after the
// player, who is carried round a tour of the yard's ground and platforms so that the jumpers keep
// coming to links and crossing them. Shared by the skirmish run test and the arena benchmark.

#include "engine/core/Math.h"

namespace engine {
class World;
}

class PlayerHealth;

namespace enemy_test {

// Copies `perKind` shooters in a row south of the yard and as many jumpers between them and the
// yard, the jumpers' target set to the player as the arena's own jumpers have it.
void AddShootersAndJumpers(engine::World& world, PlayerHealth& player, int perKind);

// Where the tour has the player `seconds` into the run: a stop every few seconds, round the
// ground south of the yard and both platforms.
[[nodiscard]] engine::Vector3 TourStop(double seconds);

// Puts the player at the tour's stop for the world's game time, when that stop is a new one.
void FollowTour(engine::World& world, PlayerHealth& player);

}  // namespace enemy_test
