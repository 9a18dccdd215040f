#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiAssetFieldTraits.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// A TrueType font for texts: metrics at any pixel size, and glyphs rasterised on demand into a
// glyph atlas (a CPU texture the renderer uploads). Pixel sizes are em sizes, rounded and limited
// to kMinPixelSize..kMaxPixelSize when rasterised.
class Font {
 public:
  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 256;

  // Vertical metrics at one size, pixels; `descent` is negative (below the baseline).
  struct LineMetrics {
    float ascent = 0;
    float descent = 0;
    float lineGap = 0;
    [[nodiscard]] float lineHeight() const { return ascent - descent + lineGap; }
  };

  // A rasterised glyph: where its bitmap sits in the atlas, and where it goes from the pen position
  // on the baseline (pixels, x right, y down, so offsetY is negative for the part above the line).
  struct Glyph {
    int atlasX = 0;
    int atlasY = 0;
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
  };

  // Throws ContentError naming `name` when the file cannot be read or is not a TrueType font.
  static std::shared_ptr<Font> Load(const std::filesystem::path& file, const std::string& name);

  Font(std::vector<unsigned char> data, std::string name);  // use Load
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] LineMetrics Metrics(float pixelSize) const;
  // Pen advance of `codepoint`, and the kerning adjustment between two codepoints, pixels.
  [[nodiscard]] float Advance(char32_t codepoint, float pixelSize) const;
  [[nodiscard]] float Kerning(char32_t left, char32_t right, float pixelSize) const;

  // The glyph of `codepoint` at `pixelSize`, rasterised into the atlas on first use; nullptr when
  // the atlas is full (the glyph then appears after the next BeginFrame).
  [[nodiscard]] const Glyph* GetGlyph(char32_t codepoint, float pixelSize);
  [[nodiscard]] const UiTexture& atlas() const { return atlas_.texture(); }

  // Called once before each frame's texts: an atlas that ran full is emptied here, never while a
  // frame's geometry still refers to it.
  void BeginFrame();

 private:
  struct Face;

  [[nodiscard]] float Scale(float pixelSize) const;
  [[nodiscard]] static int RasterSize(float pixelSize);

  std::string name_;
  std::vector<unsigned char> data_;
  std::unique_ptr<Face> face_;
  GlyphAtlas atlas_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;  // key: glyph index and raster size
  bool atlasFull_ = false;
  bool reportedFull_ = false;
};

template <>
struct FieldTraits<AssetRef<Font>> : UiAssetFieldTraits<Font> {};

}  // namespace engine
