#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Content and settings files larger than this are refused before they are read.
inline constexpr std::uint64_t kMaxContentFileBytes = 256ull * 1024 * 1024;

// The bytes of one content or settings file. `name` is how errors name it (a content path, or
// the file). Throws ContentError when it is missing, unreadable, not a regular file (a FIFO there
// would block the game) or larger than kMaxContentFileBytes.
[[nodiscard]] std::string ReadContentFile(const std::filesystem::path& file, const std::string& name);

}  // namespace engine
