#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Result.h"

namespace engine {

// Reads a whole file that the game was given by name (content, settings, caches, scripts,
// recordings). Only a regular file is read: a FIFO or a device in its place would block the
// game or feed it without end, and a folder holds nothing to read. A file larger than `maxBytes`
// is refused before any of it is read. A failure says why, without the file's name, which the
// caller puts in front of it ("does not exist", "is a FIFO, not a regular file").
Result<std::string> ReadRegularFile(const std::filesystem::path& file, std::uint64_t maxBytes);

// "12 MiB", "300 KiB", "17 bytes": sizes in errors that tell a user what the limit is.
[[nodiscard]] std::string DescribeBytes(std::uint64_t bytes);

}  // namespace engine
