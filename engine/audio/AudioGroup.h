#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/content/FieldTraits.h"

namespace engine {

// Which of the player's volume settings a source follows (AudioSystem::SetGroupVolume).
enum class AudioGroup : std::uint8_t { Effects, Music };

template <>
struct EnumNames<AudioGroup> {
  static constexpr std::array<std::pair<AudioGroup, const char*>, 2> kValues{{
      {AudioGroup::Effects, "Effects"},
      {AudioGroup::Music, "Music"},
  }};
};

}  // namespace engine
