#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// Built navigation meshes on disk, one file per build input, named by the input's hash. A file
// that is missing, truncated, corrupt, of another format or not a regular file reads as a miss, so
// the worst a bad cache can cost is a rebuild. The checksum only tells a damaged file from a
// sound one: the tile inside is checked again before Detour gets it (NavMesh::FromTileData). The
// folder is created for this user alone.
class NavMeshCache {
 public:
  explicit NavMeshCache(std::filesystem::path directory) : directory_(std::move(directory)) {}

  [[nodiscard]] const std::filesystem::path& directory() const { return directory_; }
  [[nodiscard]] std::filesystem::path FileFor(std::uint64_t key) const;

  // The tile data stored under `key`; none on a miss, with `problem` saying why when a file was
  // there but could not be used.
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> Load(std::uint64_t key, std::string& problem) const;
  // Writes the whole file at once (WriteWholeFile), so a reader never sees half of it. Fails when
  // the folder or the file cannot be written.
  Result<void> Store(std::uint64_t key, const std::vector<std::uint8_t>& tileData) const;

  // The tile data in the bytes of a cache file named `name`; a failure when they are not a sound
  // cache file for `key`.
  static Result<std::vector<std::uint8_t>> Decode(std::string_view bytes, std::uint64_t key,
                                                  const std::string& name);

 private:
  std::filesystem::path directory_;
};

}  // namespace engine
