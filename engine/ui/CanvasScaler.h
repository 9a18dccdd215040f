#pragma once

#include <array>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// How a canvas on the same object turns screen pixels into canvas units, so that one layout
// fits every screen. With ScaleWithScreenSize a screen of `referenceResolution` pixels gets scale 1;
// other screens scale between the width ratio (match 0) and the height ratio (match 1), blended
// geometrically so that doubling both sides always doubles the scale.
class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  static void Reflect(TypeBuilder<CanvasScaler>& type);

  [[nodiscard]] ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
  [[nodiscard]] float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }
  [[nodiscard]] Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vector2& resolution) { referenceResolution_ = resolution; }
  [[nodiscard]] float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }

  // Screen pixels per canvas unit for a screen of `screenSize` pixels; always > 0.
  [[nodiscard]] float ScaleFor(const Vector2& screenSize) const;

 private:
  ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
  float scaleFactor_ = 1;                   // pixels per canvas unit with ConstantPixelSize, > 0
  Vector2 referenceResolution_{1280, 720};  // pixels, both > 0
  float matchWidthOrHeight_ = 0.5f;         // 0 = follow the width, 1 = follow the height, 0..1
};

template <>
struct EnumNames<CanvasScaler::ScaleMode> {
  static constexpr std::array<std::pair<CanvasScaler::ScaleMode, const char*>, 2> kValues{{
      {CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
      {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
  }};
};

}  // namespace engine
