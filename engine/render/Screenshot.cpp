#include "engine/render/Screenshot.h"

#include <system_error>

#include <stb_image_write.h>

namespace engine {

bool Screenshot::WritePng(const Texture& picture, const std::filesystem::path& file, std::string& error) {
  const std::size_t expected = static_cast<std::size_t>(std::max(picture.width, 0)) *
                               static_cast<std::size_t>(std::max(picture.height, 0)) * 4;
  if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != expected) {
    error = "screenshot " + file.string() + ": there is no picture to write (no frame was drawn)";
    return false;
  }
  if (file.has_parent_path()) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
  }
  if (stbi_write_png(file.string().c_str(), picture.width, picture.height, 4, picture.pixels.data(),
                     picture.width * 4) == 0) {
    error = "screenshot " + file.string() + ": the file cannot be written";
    return false;
  }
  return true;
}

}  // namespace engine
