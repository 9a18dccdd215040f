#pragma once

// The arena level with a crowd: ten (or `perKind`) patrollers along its south wall and as many
// brawlers along its north wall, all after the player. Shared by the arena run test and the
// arena benchmark, so both measure the same fight.

namespace engine {
class World;
}

class PlayerHealth;

namespace enemy_test {

// Copies `perKind` patrollers and brawlers into the loaded arena. The patrollers walk the arena's
// patrol points and see across it (range 40, all around), so each chases as soon as nothing
// stands between it and the player.
void FillArena(engine::World& world, int perKind);

// The player's health back to full: a player who never dies keeps the brawlers chasing (the
// player-dead signal would send them idle).
void KeepPlayerAlive(PlayerHealth& player);

}  // namespace enemy_test
