/*
 * Turns UTF-8 text into lines of positioned glyphs. Build decodes the text, cuts it into
 * paragraphs and hands each to a LineBreaker, which splits it into runs of words and spaces and
 * fills lines with them. The height of the text block is known only after truncation, so alignment
 * and glyph positions are worked out in a second pass over the pending lines. Both passes use the
 * same kerning, advances and pixel size, so that measured widths agree with placed glyphs.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t';
}

// A run of characters measured on one line: a word, or the spaces before it.
struct Run {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool spaces = false;
};

// Words and spaces alternate, and `end` is exclusive: "ab  c" gives 0..2, 2..4 (spaces) and 4..5.
// An empty paragraph gives no runs.
std::vector<Run> SplitRuns(const std::u32string& paragraph) {
  std::vector<Run> runs;
  for (std::size_t i = 0; i < paragraph.size(); ++i) {
    const bool space = IsSpace(paragraph[i]);
    if (runs.empty() || runs.back().spaces != space) {
      runs.push_back({i, i, space});
    }
    runs.back().end = i + 1;
  }
  return runs;
}

// Builds the lines of one paragraph: greedy, breaking between words, and inside a word only when
// the word alone is wider than the box.
class LineBreaker {
 public:
  // Keeps references only, so the font and the settings must outlive the breaker.
  LineBreaker(const Font& font, const TextLayout::Settings& settings) : font_(font), settings_(settings) {}

  struct PendingLine {
    std::u32string text;
    float width = 0;  // without trailing spaces
  };

  std::vector<PendingLine> Break(const std::u32string& paragraph) {
    // One breaker serves all paragraphs of a text, so the state of the previous one has to go
    // first. AppendSpaces also relies on an empty lines_ to recognise a paragraph's first line,
    // where leading spaces are kept.
    lines_.clear();
    current_ = {};
    pen_ = 0;
    for (const Run& run : SplitRuns(paragraph)) {
      const std::u32string_view piece(paragraph.data() + run.begin, run.end - run.begin);
      if (run.spaces) {
        AppendSpaces(piece);
      } else {
        AppendWord(piece);
      }
    }
    // The last line is not closed by NewLine, so it is added here. An empty paragraph therefore
    // still yields one empty line, which preserves blank lines.
    lines_.push_back(current_);
    return lines_;
  }

 private:
  [[nodiscard]] float AdvanceAfter(char32_t previous, char32_t next) const {
    // A previous character of 0 means the start of a line, where there is nothing to kern against.
    const float kerning = previous ? font_.Kerning(previous, next, settings_.pixelSize) : 0.0f;
    return kerning + font_.Advance(next, settings_.pixelSize);
  }
  [[nodiscard]] char32_t Last() const { return current_.text.empty() ? 0 : current_.text.back(); }
  [[nodiscard]] float Measure(std::u32string_view word, char32_t previous) const {
    float width = 0;
    for (const char32_t c : word) {
      width += AdvanceAfter(previous, c);
      previous = c;
    }
    return width;
  }
  [[nodiscard]] bool Fits(float width) const { return !settings_.wrap || width <= settings_.width + kSlack; }

  void AppendSpaces(std::u32string_view spaces) {
    // Spaces at the start of a wrapped line are dropped; at its end they do not count.
    if (current_.text.empty() && !lines_.empty()) {
      return;
    }
    for (const char32_t c : spaces) {
      // Moves pen_ but leaves current_.width alone; that is how trailing spaces stay out of the
      // width used for alignment.
      pen_ += AdvanceAfter(Last(), c);
      current_.text.push_back(c);
    }
  }

  void AppendWord(std::u32string_view word) {
    // In a box 100 wide, a line of width 60 plus a space of 10 has pen_ at 70. A word of 40 would
    // reach 110, so it moves to a new line, and the closed line keeps width 60.
    if (!current_.text.empty() && !Fits(pen_ + Measure(word, Last()))) {
      NewLine();
    }
    for (const char32_t c : word) {
      const float advance = AdvanceAfter(Last(), c);
      // Breaks inside a word that is too wide even for a line of its own. A line takes at least
      // one character however narrow the box is, so no empty lines come out of this.
      if (!current_.text.empty() && !Fits(pen_ + advance)) {
        NewLine();
        // Measured without kerning, since the character before it now ends the previous line.
        pen_ = font_.Advance(c, settings_.pixelSize);
      } else {
        pen_ += advance;
      }
      current_.text.push_back(c);
      current_.width = pen_;
    }
  }

  void NewLine() {
    lines_.push_back(current_);
    current_ = {};
    pen_ = 0;
  }

  static constexpr float kSlack = 0.01f;  // pixels: rounding in the advances must not force a break

  const Font& font_;
  const TextLayout::Settings& settings_;
  std::vector<PendingLine> lines_;
  PendingLine current_;
  float pen_ = 0;
};

// The result is negative when the line is wider than the box, as can happen without wrapping: a
// centred line of 140 in a box of 100 starts at -20 and sticks out equally on both sides.
float HorizontalOffset(TextAlign alignment, float boxWidth, float lineWidth) {
  switch (alignment) {
    case TextAlign::TopCenter:
    case TextAlign::Centered:
    case TextAlign::BottomCenter:
      return (boxWidth - lineWidth) / 2;
    case TextAlign::TopRight:
    case TextAlign::CenterRight:
    case TextAlign::BottomRight:
      return boxWidth - lineWidth;
    default:
      return 0;
  }
}

float VerticalOffset(TextAlign alignment, float boxHeight, float blockHeight) {
  switch (alignment) {
    case TextAlign::CenterLeft:
    case TextAlign::Centered:
    case TextAlign::CenterRight:
      return (boxHeight - blockHeight) / 2;
    case TextAlign::BottomLeft:
    case TextAlign::BottomCenter:
    case TextAlign::BottomRight:
      return boxHeight - blockHeight;
    default:
      return 0;
  }
}

// Reads the length from the top bits of the first byte: 0xE2 >> 4 is 0xE, so 3 bytes. Continuation
// bytes and values from 0xF8 up cannot start a character and give 0.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) {
    return 1;
  }
  if ((lead >> 5) == 0x6) {
    return 2;
  }
  if ((lead >> 4) == 0xE) {
    return 3;
  }
  if ((lead >> 3) == 0x1E) {
    return 4;
  }
  return 0;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string decoded;
  decoded.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = SequenceLength(lead);
    if (length == 0 || i + length > text.size()) {
      decoded.push_back(kReplacement);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits, 0x0F for length 3. E2 82 AC starts as 2,
    // becomes 0x82 after the second byte and 0x20AC after the third.
    char32_t codepoint = length == 1 ? lead : static_cast<char32_t>(lead & (0x7F >> length));
    bool valid = true;
    for (std::size_t k = 1; k < length; ++k) {
      const auto continuation = static_cast<unsigned char>(text[i + k]);
      if ((continuation & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      codepoint = (codepoint << 6) | (continuation & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. C0 80 decodes to 0,
    // which is below 0x80, so this overlong form is rejected, as are surrogates and values past
    // the end of Unicode.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!valid || codepoint < kSmallest[length] || codepoint > 0x10FFFF ||
        (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
      decoded.push_back(kReplacement);
      // Skips a single byte, so that a valid character right after a broken sequence is not
      // swallowed: E2 82 41 gives two replacements and then 'A'.
      ++i;
      continue;
    }
    decoded.push_back(codepoint);
    i += length;
  }
  return decoded;
}

TextLayout TextLayout::Build(const Font& font, std::string_view text, const Settings& settings) {
  TextLayout layout;
  const Font::LineMetrics metrics = font.Metrics(settings.pixelSize);
  layout.lineHeight_ = metrics.lineHeight() * settings.lineSpacing;

  std::vector<LineBreaker::PendingLine> pending;
  LineBreaker breaker(font, settings);
  std::u32string paragraph;
  // The added '\n' closes the last paragraph, so "a" gives one line and "a\n" gives two, the
  // second empty.
  for (const char32_t c : DecodeUtf8(text) + U'\n') {
    if (c == U'\n') {
      for (LineBreaker::PendingLine& line : breaker.Break(paragraph)) {
        pending.push_back(std::move(line));
      }
      paragraph.clear();
    } else if (c != U'\r') {
      paragraph.push_back(c);
    }
  }
  if (settings.truncate) {
    // Counts whole lines: height 50 with line height 20 gives 2. The inner max avoids a division
    // by zero, the outer one keeps a negative value out of the unsigned cast.
    const auto fitting =
        static_cast<std::size_t>(std::max(settings.height / std::max(layout.lineHeight_, 1e-3f), 0.0f));
    pending.resize(std::min(pending.size(), fitting));
  }

  // Taken after truncation, so that alignment centres or bottoms only the lines that are kept.
  const float blockHeight = layout.lineHeight_ * static_cast<float>(pending.size());
  const float top = VerticalOffset(settings.alignment, settings.height, blockHeight);
  for (std::size_t i = 0; i < pending.size(); ++i) {
    Line line;
    line.width = pending[i].width;
    line.x = HorizontalOffset(settings.alignment, settings.width, line.width);
    line.baseline = top + metrics.ascent + layout.lineHeight_ * static_cast<float>(i);
    line.firstGlyph = layout.glyphs_.size();
    float pen = line.x;
    char32_t previous = 0;
    for (const char32_t c : pending[i].text) {
      if (previous) {
        pen += font.Kerning(previous, c, settings.pixelSize);
      }
      layout.glyphs_.push_back({c, pen, line.baseline});
      pen += font.Advance(c, settings.pixelSize);
      previous = c;
    }
    line.glyphCount = layout.glyphs_.size() - line.firstGlyph;
    layout.lines_.push_back(line);
  }
  return layout;
}

}  // namespace engine
