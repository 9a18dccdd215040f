#pragma once

#include <cstdint>
#include <optional>

#include "engine/ui/UiDrawList.h"

namespace engine {

// One texture holding the rasterised glyphs of a font, packed in rows (shelves). Its size is
// fixed, so texture coordinates handed out stay valid until Clear(); a full atlas refuses new
// glyphs until it is cleared. The pixels are white with the glyph coverage as alpha.
class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;  // pixels per side
  static constexpr int kPadding = 1;  // pixels kept empty around each glyph against bleeding

  struct Slot {
    int x = 0;  // pixels from the left
    int y = 0;  // pixels from the top
  };

  // Space for a `width` x `height` bitmap, or nullopt when it does not fit any more.
  [[nodiscard]] std::optional<Slot> Reserve(int width, int height);
  // Copies a coverage bitmap (one byte per pixel, `width` bytes per row) into a reserved slot.
  void Write(const Slot& slot, int width, int height, const std::uint8_t* coverage);
  // Forgets every glyph; the texture keeps its identity and gets a new version.
  void Clear();

  [[nodiscard]] const UiTexture& texture() const { return texture_; }

 private:
  void Allocate();

  UiTexture texture_;
  int shelfTop_ = 0;     // top of the row being filled
  int shelfHeight_ = 0;  // tallest glyph of that row
  int shelfX_ = 0;       // where the next glyph of that row goes
};

}  // namespace engine
