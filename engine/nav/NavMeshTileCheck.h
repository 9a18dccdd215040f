#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// Checks a tile of Detour navigation mesh data before Detour is given it. Detour trusts its
// input: it lays the tile out from the counts in its header and follows every index in it, so a
// tile whose sizes, counts or indices do not hold together would make it read and write outside
// the data. This is the check a tile read back from disk must pass; what it returns is the first
// problem found, none when the tile is sound. The data must be 4-byte aligned, as Detour's is.
[[nodiscard]] std::optional<std::string> CheckNavMeshTile(std::span<const std::uint8_t> data);

}  // namespace engine
