/*
 * Packs glyph bitmaps left to right in rows and stores their coverage in one RGBA texture. Reserve
 * only does the bookkeeping; Write then fills the slot, creating the pixels on first use. Writing
 * and clearing both raise the texture's version.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

namespace engine {

std::optional<GlyphAtlas::Slot> GlyphAtlas::Reserve(int width, int height) {
  const int paddedWidth = width + kPadding;
  const int paddedHeight = height + kPadding;
  if (paddedWidth > kSize || paddedHeight > kSize) {
    return std::nullopt;
  }
  // A full row is closed for good, and the next starts below its tallest glyph. After a 20x30
  // glyph at 0,0 the next slot is at x 21.
  if (shelfX_ + paddedWidth > kSize) {
    shelfTop_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfTop_ + paddedHeight > kSize) {
    return std::nullopt;
  }
  const Slot slot{shelfX_, shelfTop_};
  shelfX_ += paddedWidth;
  shelfHeight_ = std::max(shelfHeight_, paddedHeight);
  return slot;
}

void GlyphAtlas::Write(const Slot& slot, int width, int height, const std::uint8_t* coverage) {
  if (texture_.pixels.empty()) {
    Allocate();
  }
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const auto target =
          (static_cast<std::size_t>(slot.y + row) * kSize + static_cast<std::size_t>(slot.x + column)) * 4;
      // Only alpha is written; the colour channels stay white from Allocate.
      texture_.pixels[target + 3] = coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                             static_cast<std::size_t>(column)];
    }
  }
  ++texture_.version;
}

void GlyphAtlas::Clear() {
  shelfTop_ = 0;
  shelfHeight_ = 0;
  shelfX_ = 0;
  // An atlas never written to stays without pixels, which saves 4 MB.
  if (!texture_.pixels.empty()) {
    Allocate();
  }
  ++texture_.version;
}

void GlyphAtlas::Allocate() {
  texture_.width = kSize;
  texture_.height = kSize;
  texture_.pixels.assign(static_cast<std::size_t>(kSize) * kSize * 4, 0);
  for (std::size_t i = 0; i < texture_.pixels.size(); i += 4) {
    texture_.pixels[i] = texture_.pixels[i + 1] = texture_.pixels[i + 2] = 255;
  }
}

}  // namespace engine
