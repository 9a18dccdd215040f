#pragma once

#include <filesystem>
#include "engine/core/Result.h"
#include "engine/render/Texture.h"

namespace engine {

// Writes pictures to PNG files (stb_image_write).
class Screenshot {
 public:
  // Fails, naming the file, when the picture is empty or the file cannot be written. Missing
  // parent folders are created.
  static Result<void> WritePng(const Texture& picture, const std::filesystem::path& file);
};

}  // namespace engine
