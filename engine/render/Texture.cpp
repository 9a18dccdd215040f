#include "engine/render/Texture.h"

#include <cstring>

#include <stb_image.h>

#include "engine/content/ContentError.h"

namespace engine {

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, const std::string& contentPath) {
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    throw ContentError(contentPath, "",
                       std::string("a readable image (") + (reason ? reason : "unknown error") + ")");
  }
  auto texture = std::make_shared<Texture>();
  texture->width = width;
  texture->height = height;
  texture->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::memcpy(texture->pixels.data(), data, texture->pixels.size());
  stbi_image_free(data);
  return texture;
}

}  // namespace engine
