#include "engine/ui/Sprite.h"

#include <stb_image.h>

#include <cstring>
#include <stdexcept>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Load(const std::filesystem::path& file, const std::string& contentPath) {
  int width = 0;
  int height = 0;
  int channels = 0;
  const std::string bytes = ReadContentFile(file, contentPath);
  // The picture's size in bytes was checked as it was read; stb_image takes an int.
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    throw ContentError(
        contentPath, "",
        std::string("a readable picture (PNG, JPEG, TGA or BMP): ") + (reason ? reason : "unknown error"));
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::memcpy(pixels.data(), data, pixels.size());
  stbi_image_free(data);
  return FromPixels(width, height, std::move(pixels));
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, std::vector<std::uint8_t> pixels) {
  if (width < 0 || height < 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    throw std::invalid_argument("Sprite::FromPixels: " + std::to_string(pixels.size()) +
                                " bytes do not make a " + std::to_string(width) + "x" +
                                std::to_string(height) + " RGBA picture");
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->texture_.width = width;
  sprite->texture_.height = height;
  sprite->texture_.pixels = std::move(pixels);
  return sprite;
}

}  // namespace engine
