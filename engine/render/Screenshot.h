#pragma once

#include <filesystem>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// Writes pictures to PNG files (stb_image_write).
class Screenshot {
 public:
  // Returns false and fills `error` (naming the file) when the picture is empty or the file
  // cannot be written. Missing parent folders are created.
  [[nodiscard]] static bool WritePng(const Texture& picture, const std::filesystem::path& file,
                                     std::string& error);
};

}  // namespace engine
