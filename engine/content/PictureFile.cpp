/*
 * Loads a content file into memory and has stb_image decode it, then copies the result into a
 * vector so that the caller owns plain memory.
 */
#include "engine/content/PictureFile.h"

#include <stb_image.h>

#include <cstring>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"

namespace engine {

Picture ReadPicture(const std::filesystem::path& file, const std::string& contentPath) {
  Picture picture;
  // Receives the channel count of the file itself; the decoded data has four channels regardless,
  // because the call asks for 4.
  int channels = 0;
  const std::string bytes = ReadContentFile(file, contentPath);
  // The picture's size in bytes was checked as it was read; stb_image takes an int.
  stbi_uc* data =
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                            &picture.width, &picture.height, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    throw ContentError(
        contentPath, "",
        std::string("a readable picture (PNG, JPEG, TGA or BMP): ") + (reason ? reason : "unknown error"));
  }
  // Widened before multiplying so that the product is not computed in int; a 2 by 3 picture takes
  // 24 bytes.
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) *
                        4);
  std::memcpy(picture.pixels.data(), data, picture.pixels.size());
  // stb_image allocated this buffer, so it is released through stb_image, once the copy is made.
  stbi_image_free(data);
  return picture;
}

}  // namespace engine
