#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Decodes an Ogg Vorbis file of one or two channels. Throws ContentError naming `name` (the
// content path) and what is wrong with the file.
[[nodiscard]] std::shared_ptr<AudioClip> ReadOgg(const std::vector<std::uint8_t>& bytes,
                                                 const std::string& name);

}  // namespace engine
