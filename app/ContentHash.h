#pragma once

#include <filesystem>
#include <string>

namespace varnhold_app {

// A fingerprint of a content folder: 64-bit FNV-1a over every regular file's path (relative,
// with '/') and bytes, in sorted path order, as 16 hex digits. Any edit, addition, removal or
// rename changes it; a missing folder hashes like an empty one.
[[nodiscard]] std::string ContentHash(const std::filesystem::path& root);

}  // namespace varnhold_app
