/*
 * Builds sprites from picture files or raw RGBA bytes. Load decodes the file and passes the pixels
 * on to FromPixels, so both ways share one size check.
 */
#include "engine/ui/Sprite.h"

#include <stdexcept>

#include "engine/content/PictureFile.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Load(const std::filesystem::path& file, const std::string& contentPath) {
  Picture picture = ReadPicture(file, contentPath);
  return FromPixels(picture.width, picture.height, std::move(picture.pixels));
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, std::vector<std::uint8_t> pixels) {
  // Negative sizes are refused before the casts, which would wrap them to huge numbers. A 2x3
  // picture needs 24 bytes; an empty one with no bytes is accepted.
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
