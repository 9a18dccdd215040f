#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// The loader of AudioClip assets: decodes `file` (content path `name`) by its extension, .wav or
// .ogg. Throws ContentError naming the path and the fault; nothing is half-decoded.
[[nodiscard]] std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& file,
                                                       const std::string& name);

}  // namespace engine
