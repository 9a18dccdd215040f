#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// A picture decoded to RGBA, 8 bits a channel, top row first.
struct Picture {
  int width = 0;   // pixels
  int height = 0;  // pixels
  std::vector<std::uint8_t> pixels;
};

// Reads and decodes a PNG, JPEG, TGA or BMP file of content; `contentPath` is how errors name it.
// Throws ContentError when the file cannot be read (see ReadContentFile) or is no such picture.
[[nodiscard]] Picture ReadPicture(const std::filesystem::path& file, const std::string& contentPath);

}  // namespace engine
