/*
 * Moves a playback along its clip; without a clip the length is 0 and it finishes at once.
 */
#include "engine/audio/AudioPlayback.h"

#include <cmath>

namespace engine {

void AudioPlayback::Advance(double seconds, bool looping) {
  if (paused || finished) {
    return;
  }
  const double length = clip ? clip->length() : 0;
  position += seconds;
  if (position < length) {
    return;
  }
  if (looping && length > 0) {
    // In a 2 s clip, 1.5 + 1 = 2.5 wraps to 0.5.
    position = std::fmod(position, length);
  } else {
    position = length;
    finished = true;
  }
}

}  // namespace engine
