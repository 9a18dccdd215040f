#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An RGBA picture on the CPU side, rows top to bottom. Loaded from PNG (or JPEG, TGA, BMP) files
// of content; the renderer uploads it once and again whenever `version` changes.
struct Texture {
  int width = 0;                     // pixels, >= 0
  int height = 0;                    // pixels, >= 0
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
  std::uint64_t version = 1;
  bool repeat = true;  // wrap mode: repeat, else clamp to edge

  // Throws ContentError naming `contentPath` when the file is missing or not a readable image.
  static std::shared_ptr<Texture> Load(const std::filesystem::path& file, const std::string& contentPath);
};

}  // namespace engine
