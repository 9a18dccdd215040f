#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Decodes a RIFF WAVE file: PCM of 8, 16, 24 or 32 bits, or 32-bit float; one or two channels.
// Throws ContentError naming `name` (the content path) and what is wrong with the file.
[[nodiscard]] std::shared_ptr<AudioClip> ReadWav(const std::vector<std::uint8_t>& bytes,
                                                 const std::string& name);

}  // namespace engine
