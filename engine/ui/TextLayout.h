#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextAlign.h"

namespace engine {

class Font;

// Breaks a UTF-8 text into lines and places its glyphs inside a box, by the metrics of a font.
// Coordinates are pixels from the box's top-left corner, x right, y down.
class TextLayout {
 public:
  struct Settings {
    float pixelSize = 14;   // em size, pixels, > 0
    float lineSpacing = 1;  // multiple of the font's line height
    TextAlign alignment = TextAlign::TopLeft;
    bool wrap = true;       // break lines at the box's width (else lines run over it)
    bool truncate = false;  // drop lines that do not fit the box's height entirely
    float width = 0;        // box, pixels
    float height = 0;

    bool operator==(const Settings&) const = default;
  };

  struct PlacedGlyph {
    char32_t codepoint = 0;
    float x = 0;         // pen position
    float baseline = 0;  // y of the line's baseline
  };

  struct Line {
    float x = 0;      // left end of the line
    float width = 0;  // advance of its characters, trailing spaces left out
    float baseline = 0;
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
  };

  // Invalid UTF-8 shows as U+FFFD; '\n' starts a new line; '\r' is ignored.
  static TextLayout Build(const Font& font, std::string_view text, const Settings& settings);

  [[nodiscard]] const std::vector<Line>& lines() const { return lines_; }
  [[nodiscard]] const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
  [[nodiscard]] float lineHeight() const { return lineHeight_; }

 private:
  std::vector<Line> lines_;
  std::vector<PlacedGlyph> glyphs_;
  float lineHeight_ = 0;
};

// Decodes UTF-8; every malformed sequence becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
