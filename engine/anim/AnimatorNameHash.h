#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The numeric id of a parameter, state or layer name: 32-bit FNV-1a of its bytes. The same on
// every run and platform, so callers compute an id once and keep it.
constexpr int AnimatorNameHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char character : name) {
    hash ^= static_cast<unsigned char>(character);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

}  // namespace engine
