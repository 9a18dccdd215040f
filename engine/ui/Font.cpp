/*
 * Reads a TrueType file through stb_truetype, measures text with it and rasterises glyphs into an
 * atlas when they are first asked for. Measurements work at the exact pixel size, while bitmaps
 * are made at a rounded, limited size and cached. When the atlas has no room, GetGlyph only sets a
 * flag; BeginFrame later empties atlas and cache together. It must therefore run before a frame's
 * texts fetch their glyphs.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "engine/core/Log.h"

namespace engine {

// Defined here so that the header does not need stb_truetype. The font info points into data_,
// whose bytes must stay unchanged and alive as long as it is used.
struct Font::Face {
  stbtt_fontinfo info{};
};

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, const std::string& name) {
  const std::string bytes = ReadContentFile(file, name);
  std::vector<unsigned char> data(bytes.begin(), bytes.end());
  return std::make_shared<Font>(std::move(data), name);
}

Font::Font(std::vector<unsigned char> data, std::string name)
    : name_(std::move(name)), data_(std::move(data)), face_(std::make_unique<Face>()) {
  // Empty data gets offset -1, which reaches the throw below before stb_truetype reads a byte.
  const int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face_->info, data_.data(), offset)) {
    throw ContentError(name_, "", "a TrueType font (the file's tables cannot be read)");
  }
}

// Must stay in this file, because unique_ptr can delete a Face only where its type is complete.
Font::~Font() = default;

float Font::Scale(float pixelSize) const {
  // Font units times this factor are pixels, with the em square, not the ascent-to-descent height,
  // spanning pixelSize. Negative sizes count as 0.
  return stbtt_ScaleForMappingEmToPixels(&face_->info, std::max(pixelSize, 0.0f));
}

int Font::RasterSize(float pixelSize) {
  return std::clamp(static_cast<int>(std::lround(pixelSize)), kMinPixelSize, kMaxPixelSize);
}

Font::LineMetrics Font::Metrics(float pixelSize) const {
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &lineGap);
  const float scale = Scale(pixelSize);
  return {static_cast<float>(ascent) * scale, static_cast<float>(descent) * scale,
          static_cast<float>(lineGap) * scale};
}

float Font::Advance(char32_t codepoint, float pixelSize) const {
  int advance = 0;
  int leftBearing = 0;
  stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(codepoint), &advance, &leftBearing);
  return static_cast<float>(advance) * Scale(pixelSize);
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
  return static_cast<float>(
             stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left), static_cast<int>(right))) *
         Scale(pixelSize);
}

const Font::Glyph* Font::GetGlyph(char32_t codepoint, float pixelSize) {
  const int size = RasterSize(pixelSize);
  const int index = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
  // The size is at most 256 and fits the low 16 bits, so index and size cannot overlap. Characters
  // the font lacks all map to glyph 0 and share one entry per size.
  const std::uint64_t key = (static_cast<std::uint64_t>(index) << 16) | static_cast<std::uint64_t>(size);
  if (auto found = glyphs_.find(key); found != glyphs_.end()) {
    return &found->second;
  }
  // Uses the rounded size, not pixelSize, so that the bitmap matches its key: 15.6 and 16.2 both
  // share the bitmap made at 16.
  const float scale = Scale(static_cast<float>(size));
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  stbtt_GetGlyphBitmapBox(&face_->info, index, scale, scale, &x0, &y0, &x1, &y1);
  Glyph glyph;
  glyph.width = std::max(x1 - x0, 0);
  glyph.height = std::max(y1 - y0, 0);
  glyph.offsetX = x0;
  glyph.offsetY = y0;
  // Blank glyphs such as a space take no atlas room but are still cached, so nullptr means only a
  // full atlas.
  if (glyph.width > 0 && glyph.height > 0) {
    const std::optional<GlyphAtlas::Slot> slot = atlas_.Reserve(glyph.width, glyph.height);
    if (!slot) {
      // Nothing is cached here, so a later call tries again.
      atlasFull_ = true;
      return nullptr;
    }
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(glyph.width) *
                                       static_cast<std::size_t>(glyph.height));
    stbtt_MakeGlyphBitmap(&face_->info, coverage.data(), glyph.width, glyph.height, glyph.width, scale, scale,
                          index);
    atlas_.Write(*slot, glyph.width, glyph.height, coverage.data());
    glyph.atlasX = slot->x;
    glyph.atlasY = slot->y;
  }
  // Pointers to unordered_map elements survive rehashing, so the result stays valid until
  // BeginFrame clears the map.
  return &glyphs_.emplace(key, glyph).first->second;
}

void Font::BeginFrame() {
  if (!atlasFull_) {
    return;
  }
  if (!reportedFull_) {
    Log::Warning("Font " + name_ +
                 ": the glyph atlas ran full and is rebuilt; texts use many sizes or characters");
    reportedFull_ = true;
  }
  atlas_.Clear();
  // Cached glyphs hold atlas positions, so they must go whenever the atlas is cleared.
  glyphs_.clear();
  atlasFull_ = false;
}

}  // namespace engine
