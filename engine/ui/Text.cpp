/*
 * Turns a string into textured quads for the UI's draw list. Populate picks a font, describes the
 * box in screen pixels and asks LayoutFor for the placed glyphs; a glyph that has pixels becomes
 * one quad cut from the font's atlas. LayoutFor keeps the last layout in a mutable member, so that
 * the const Populate can reuse it from one call to the next.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& type) {
  type.Name("Text")
      .Inherits<Graphic>()
      .Field("text", &Text::text_)
      .Field("font", &Text::font_)
      .Field("fontSize", &Text::fontSize_)
      .Field("lineSpacing", &Text::lineSpacing_)
      .Field("alignment", &Text::alignment_)
      .Field("overflowX", &Text::overflowX_)
      .Field("overflowY", &Text::overflowY_);
}

void Text::Populate(UiGeometry& geometry, const GraphicContext& context) const {
  Font* font = font_ ? font_.Get() : context.defaultFont;
  // Returns before SetTexture, so a text with nothing to draw leaves the geometry untouched.
  if (!font || text_.empty() || fontSize_ <= 0) {
    return;
  }
  // Laid out at the size it has on the screen, so that glyphs are rasterised pixel for pixel.
  TextLayout::Settings settings;
  settings.pixelSize = static_cast<float>(fontSize_) * context.pixelScale;
  settings.lineSpacing = lineSpacing_;
  settings.alignment = alignment_;
  settings.wrap = overflowX_ == HorizontalWrapMode::Wrap;
  settings.truncate = overflowY_ == VerticalWrapMode::Truncate;
  settings.width = context.screenRect.width;
  settings.height = context.screenRect.height;
  const TextLayout& layout = LayoutFor(*font, settings);

  geometry.SetTexture(&font->atlas());
  const float atlasSize = static_cast<float>(GlyphAtlas::kSize);
  const float left = context.screenRect.xMin();
  const float top = context.screenRect.yMax();
  for (const TextLayout::PlacedGlyph& placed : layout.glyphs()) {
    const Font::Glyph* glyph = font->GetGlyph(placed.codepoint, settings.pixelSize);
    // No quad is needed for a glyph without pixels; its advance is already part of the next
    // glyph's x.
    if (!glyph || glyph->width == 0 || glyph->height == 0) {
      continue;
    }
    const float x = std::round(left + placed.x) + static_cast<float>(glyph->offsetX);
    // The layout counts y down from the box's top, the geometry counts it up, hence the
    // subtraction. With top 700, baseline 20, offsetY 2 and height 12, yTop is 678 and the quad
    // starts at y 666. Rounding the pen before adding whole-pixel offsets keeps glyphs on the
    // pixel grid.
    const float yTop = std::round(top - placed.baseline) - static_cast<float>(glyph->offsetY);
    const Rect quad{x, yTop - static_cast<float>(glyph->height), static_cast<float>(glyph->width),
                    static_cast<float>(glyph->height)};
    // Atlas rows run top-down; the geometry wants v up.
    const Rect uv{static_cast<float>(glyph->atlasX) / atlasSize,
                  1.0f - static_cast<float>(glyph->atlasY + glyph->height) / atlasSize,
                  static_cast<float>(glyph->width) / atlasSize,
                  static_cast<float>(glyph->height) / atlasSize};
    geometry.AddQuad(quad, uv, context.color);
  }
}

const TextLayout& Text::LayoutFor(const Font& font, const TextLayout::Settings& settings) const {
  // The setters need not reset the cache, because the inputs are compared here on each call. The
  // returned reference holds until a later call rebuilds the layout.
  if (!cachedLayout_ || cachedLayout_->font != &font || cachedLayout_->settings != settings ||
      cachedLayout_->text != text_) {
    cachedLayout_ = CachedLayout{text_, &font, settings, TextLayout::Build(font, text_, settings)};
  }
  return cachedLayout_->layout;
}

}  // namespace engine
