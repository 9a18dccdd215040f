#include "engine/render/Texture.h"

#include <cstring>

#include <stb_image.h>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"

namespace engine {

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, const std::string& contentPath) {
  int width = 0;
  int height = 0;
  int channels = 0;
  const std::string bytes = ReadContentFile(file, contentPath);
  // The picture's size in bytes was checked as it was read; stb_image takes an int.
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &width, &height, &channels, 4);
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
