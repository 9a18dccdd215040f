/*
 * Turns a picture into a PNG in four steps (check, make the folder, encode to memory, write) and
 * returns a Failure naming the file when the check, the encoding or the write fails.
 */
#include "engine/render/Screenshot.h"

#include <system_error>

#include <stb_image_write.h>

#include "engine/core/FileWrite.h"

namespace engine {

Result<void> Screenshot::WritePng(const Texture& picture, const std::filesystem::path& file) {
  // Negative sizes are clamped to 0 before the cast, which would otherwise wrap them to huge
  // values. A 2 x 2 picture must hold 2 * 2 * 4 = 16 values.
  const std::size_t expected = static_cast<std::size_t>(std::max(picture.width, 0)) *
                               static_cast<std::size_t>(std::max(picture.height, 0)) * 4;
  if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != expected) {
    return Failure{"screenshot " + file.string() + ": there is no picture to write (no frame was drawn)"};
  }
  if (file.has_parent_path()) {
    // The error is dropped here because the write below fails and reports when the folder is still
    // missing.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
  }
  // Encoded in memory and written by us: the encoder's own file writing does not look at whether
  // its writes reached the disk.
  std::string png;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, picture.width, picture.height, 4, picture.pixels.data(),
                             picture.width * 4) == 0) {
    return Failure{"screenshot " + file.string() + ": the picture cannot be encoded"};
  }
  if (const Result<void> written = WriteWholeFile(file, png); !written) {
    return Failure{"screenshot " + file.string() + ": the file cannot be written: " + written.error()};
  }
  return {};
}

}  // namespace engine
