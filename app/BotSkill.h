#pragma once

namespace varnhold_app {

// How well the computer player plays: how fast it turns and reacts, how far its aim wanders and
// how it keeps its distance. The defaults are tuned so that it wins the first level most of the
// time and the third rarely (docs/bot-results.md).
struct BotSkill {
  float turnRate = 80;            // degrees per second the camera turns at most, > 0
  float reactionTime = 1.0f;      // seconds from taking a new target to the first shot, >= 0
  float aimError = 0.6f;          // metres: largest offset of the aim point from the target's chest, >= 0
  float aimErrorInterval = 0.7f;  // seconds between two aim offsets, > 0
  float triggerCone = 3;      // degrees off its aim point within which it fires at an enemy in sight, >= 0
  float burstTime = 0.3f;     // seconds an automatic weapon is held down at most, > 0
  float burstPause = 1.2f;    // seconds between two bursts, >= 0
  float sightRange = 28;      // metres within which it sees an enemy in the open, > 0
  float fieldOfView = 120;    // degrees across the view in which it notices an enemy, 0..360
  float hearing = 6;          // metres within which it notices an enemy anywhere, >= 0
  float awareness = 8;        // metres within which it goes after an enemy it has not seen, >= 0
  float engageDistance = 11;  // metres: nearer than this it stops closing in, > retreatDistance
  float retreatDistance = 2;  // metres: nearer than this it backs off, >= 0
  float lowHealth = 0.5f;     // fraction of the maximum below which health pick-ups come first, 0..1
  float fetchDistance = 18;   // metres: pick-ups further off are fetched only when it needs them, > 0
};

}  // namespace varnhold_app
