#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "engine/content/AssetRef.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlign.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A text drawn in its rectangle with a TrueType font (DejaVu Sans unless `font` names one of
// content), `fontSize` canvas units high per em, aligned by `alignment`.
class Text final : public Graphic {
 public:
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };

  static void Reflect(TypeBuilder<Text>& type);

  [[nodiscard]] const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  [[nodiscard]] const AssetRef<Font>& font() const { return font_; }
  void SetFont(AssetRef<Font> font) { font_ = std::move(font); }
  [[nodiscard]] int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  [[nodiscard]] float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  [[nodiscard]] TextAlign alignment() const { return alignment_; }
  void SetAlignment(TextAlign alignment) { alignment_ = alignment; }
  [[nodiscard]] HorizontalWrapMode overflowX() const { return overflowX_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode) { overflowX_ = mode; }
  [[nodiscard]] VerticalWrapMode overflowY() const { return overflowY_; }
  void SetVerticalOverflow(VerticalWrapMode mode) { overflowY_ = mode; }

  void Populate(UiGeometry& geometry, const GraphicContext& context) const override;

 private:
  // The last layout and what it was built from: a text whose words, size, box and font stay the
  // same is not broken into lines and kerned again every frame.
  struct CachedLayout {
    std::string text;
    const Font* font = nullptr;
    TextLayout::Settings settings;
    TextLayout layout;
  };

  [[nodiscard]] const TextLayout& LayoutFor(const Font& font, const TextLayout::Settings& settings) const;

  mutable std::optional<CachedLayout> cachedLayout_;
  std::string text_;
  AssetRef<Font> font_;
  int fontSize_ = 14;      // canvas units per em, 1..256 after scaling to pixels
  float lineSpacing_ = 1;  // multiple of the font's line height
  TextAlign alignment_ = TextAlign::TopLeft;
  HorizontalWrapMode overflowX_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode overflowY_ = VerticalWrapMode::Overflow;
};

template <>
struct EnumNames<Text::HorizontalWrapMode> {
  static constexpr std::array<std::pair<Text::HorizontalWrapMode, const char*>, 2> kValues{{
      {Text::HorizontalWrapMode::Wrap, "Wrap"},
      {Text::HorizontalWrapMode::Overflow, "Overflow"},
  }};
};

template <>
struct EnumNames<Text::VerticalWrapMode> {
  static constexpr std::array<std::pair<Text::VerticalWrapMode, const char*>, 2> kValues{{
      {Text::VerticalWrapMode::Truncate, "Truncate"},
      {Text::VerticalWrapMode::Overflow, "Overflow"},
  }};
};

}  // namespace engine
