/*
 * Decodes an image file into a shared CPU-side texture, moving the pixels out of the decoded
 * picture and leaving the other fields at their defaults.
 */
#include "engine/render/Texture.h"

#include "engine/content/PictureFile.h"

namespace engine {

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, const std::string& contentPath) {
  Picture picture = ReadPicture(file, contentPath);
  auto texture = std::make_shared<Texture>();
  texture->width = picture.width;
  texture->height = picture.height;
  texture->pixels = std::move(picture.pixels);
  return texture;
}

}  // namespace engine
