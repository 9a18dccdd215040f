#pragma once

namespace varnhold_app {

// How well the computer player plays: how fast it turns and reacts, how far its aim wanders and
// how it keeps its distance. The defaults are tuned so that it wins the first level most of the
// time and the third rarely (docs/bot-results.md).
struct BotSkill {
  float turnRate = 200;           // degrees per second the camera turns at most, > 0
  float reactionTime = 0.4f;      // seconds from taking a new target to the first shot, >= 0
  float aimError = 0.3f;          // metres: largest offset of the aim point from the target's chest, >= 0
  float aimErrorInterval = 0.7f;  // seconds between two aim offsets, > 0
  float sightRange = 28;          // metres within which it sees an enemy in the open, > 0
  float engageDistance = 11;      // metres: nearer than this it stops closing in, > retreatDistance
  float retreatDistance = 4;      // metres: nearer than this it backs off, >= 0
  float lowHealth = 0.5f;         // fraction of the maximum below which health pick-ups come first, 0..1
  float fetchDistance = 18;       // metres: pick-ups further off are fetched only when it needs them, > 0
};

}  // namespace varnhold_app
