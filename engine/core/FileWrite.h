#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Writes `bytes` as the whole of `file`, checking every step, the final close included, so that a
// full disk is an error and not a short file. A regular file (or a new one) is written beside
// itself and renamed into place, so that a reader never sees half of it; anything else that is
// there already (a device, a FIFO) is written in place, never replaced. A failure says what went
// wrong, without the file's name, which the caller puts in front of it.
Result<void> WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
