#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// One sound being played by a source: its clip, how far it has got and whether it is paused.
// This is the game's account of what is playing, kept by the game's clock with or without a
// sound device; the device only mirrors it.
struct AudioPlayback {
  std::uint64_t id = 0;  // unique within the world, so the device can tell playbacks apart
  std::shared_ptr<const AudioClip> clip;
  double position = 0;    // seconds into the clip, 0..length
  float volumeScale = 1;  // 0..1, of a one-shot
  bool paused = false;
  bool finished = false;

  // Moves on by `seconds` (>= 0) unless paused; a looping playback wraps, any other finishes at
  // the clip's end.
  void Advance(double seconds, bool looping);
  [[nodiscard]] bool playing() const { return !paused && !finished; }
};

}  // namespace engine
