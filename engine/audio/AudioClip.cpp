/*
 * Takes over the samples by move and asserts their shape; frameCount() divides by the channel
 * count, so that must not be zero.
 */
#include "engine/audio/AudioClip.h"

#include <cassert>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {
  assert(channels_ >= 1 && channels_ <= kMaxChannels && frequency_ > 0);
  assert(samples_.size() % static_cast<std::size_t>(channels_) == 0);
}

}  // namespace engine
