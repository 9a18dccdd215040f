#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UiAssetFieldTraits.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// A picture for images: a whole PNG (or JPEG, TGA, BMP) file of content, kept as RGBA pixels on
// the CPU side for the renderer. Shared and read-only once loaded.
class Sprite {
 public:
  // Throws ContentError naming `contentPath` when the file is missing or not a readable picture.
  static std::shared_ptr<Sprite> Load(const std::filesystem::path& file, const std::string& contentPath);
  // A sprite made in code: `pixels` is RGBA, rows top to bottom, width * height * 4 bytes.
  // Throws std::invalid_argument when the sizes do not match.
  static std::shared_ptr<Sprite> FromPixels(int width, int height, std::vector<std::uint8_t> pixels);

  [[nodiscard]] const UiTexture& texture() const { return texture_; }
  [[nodiscard]] int width() const { return texture_.width; }
  [[nodiscard]] int height() const { return texture_.height; }

 private:
  UiTexture texture_;
};

template <>
struct FieldTraits<AssetRef<Sprite>> : UiAssetFieldTraits<Sprite> {};

}  // namespace engine
