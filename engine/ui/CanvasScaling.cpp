/*
 * Computes screen pixels per canvas unit and reports to the UI system when the answer may have
 * changed. The setters store a differing value before reporting, and enabling or disabling the
 * component reports too. ScaleFor keeps no cached result, so a layout pass that calls it
 * afterwards sees the new settings.
 */
#include "engine/ui/CanvasScaling.h"

#include <algorithm>
#include <cmath>
#include "engine/content/TypeRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr float kSmallestScale = 1e-4f;  // keeps a zero or negative setting from collapsing the canvas

}  // namespace

void CanvasScaling::Reflect(TypeBuilder<CanvasScaling>& type) {
  type.Name("CanvasScaling")
      .Field("scalingMode", &CanvasScaling::scalingMode_)
      .Field("scaleFactor", &CanvasScaling::scaleFactor_)
      .Field("designSize", &CanvasScaling::designSize_)
      .Field("widthHeightBlend", &CanvasScaling::widthHeightBlend_);
}

void CanvasScaling::OnEnabled() {
  TellLayout();
}

void CanvasScaling::OnDisabled() {
  TellLayout();
}

void CanvasScaling::TellLayout() const {
  UiSystem::LayoutChanged(*this);
}

float CanvasScaling::ScaleFor(const Vector2& screenSize) const {
  if (scalingMode_ == ScaleMode::FixedPixels) {
    return std::max(scaleFactor_, kSmallestScale);
  }
  if (designSize_.x <= 0 || designSize_.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) {
    return 1;
  }
  // Logarithms make opposite ratios cancel: for 1280x720, a 640x1440 screen gives -1 and 1, so
  // blend 0.5 yields scale 1, not the average 1.25.
  const float logWidth = std::log2(screenSize.x / designSize_.x);
  const float logHeight = std::log2(screenSize.y / designSize_.y);
  const float match = math::Clamp01(widthHeightBlend_);
  return std::max(std::exp2(logWidth + (logHeight - logWidth) * match), kSmallestScale);
}

}  // namespace engine
