/*
 * Computes how many screen pixels one canvas unit covers, afresh from the current settings on
 * every call. One mode returns the set factor; the other compares the screen with the reference
 * resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kSmallestScale = 1e-4f;  // keeps a zero or negative setting from collapsing the canvas

}  // namespace

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& type) {
  type.Name("CanvasScaler")
      .Field("uiScaleMode", &CanvasScaler::uiScaleMode_)
      .Field("scaleFactor", &CanvasScaler::scaleFactor_)
      .Field("referenceResolution", &CanvasScaler::referenceResolution_)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_);
}

float CanvasScaler::ScaleFor(const Vector2& screenSize) const {
  if (uiScaleMode_ == ScaleMode::ConstantPixelSize) {
    return std::max(scaleFactor_, kSmallestScale);
  }
  // The divisions and logarithms below need positive sizes, so unusable ones fall back to an
  // unscaled canvas.
  if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) {
    return 1;
  }
  // At 1280x720 and match 0.5, a 2560x720 screen gives logarithms 1 and 0, hence 2^0.5, about
  // 1.41.
  const float logWidth = std::log2(screenSize.x / referenceResolution_.x);
  const float logHeight = std::log2(screenSize.y / referenceResolution_.y);
  const float match = math::Clamp01(matchWidthOrHeight_);
  return std::max(std::exp2(logWidth + (logHeight - logWidth) * match), kSmallestScale);
}

}  // namespace engine
