#pragma once

#include <array>
#include <utility>

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// How a canvas on the same object turns screen pixels into canvas units, so that one layout
// fits every screen. With FollowScreen a screen of `designSize` pixels gets scale 1;
// other screens scale between the width ratio (match 0) and the height ratio (match 1), blended
// geometrically so that doubling both sides always doubles the scale.
class CanvasScaling final : public Component {
 public:
  enum class ScaleMode { FixedPixels, FollowScreen };

  static void Reflect(TypeBuilder<CanvasScaling>& type);

  [[nodiscard]] ScaleMode scalingMode() const { return scalingMode_; }
  void SetScalingMode(ScaleMode mode) { Change(scalingMode_, mode); }
  [[nodiscard]] float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor) { Change(scaleFactor_, factor); }
  [[nodiscard]] Vector2 designSize() const { return designSize_; }
  void SetDesignSize(const Vector2& resolution) { Change(designSize_, resolution); }
  [[nodiscard]] float widthHeightBlend() const { return widthHeightBlend_; }
  void SetWidthHeightBlend(float match) { Change(widthHeightBlend_, match); }

  // Screen pixels per canvas unit for a screen of `screenSize` pixels; always > 0.
  [[nodiscard]] float ScaleFor(const Vector2& screenSize) const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // Sets a setting and tells the layout when it differs.
  template <class T>
  void Change(T& setting, const T& value) {
    if (setting != value) {
      setting = value;
      TellLayout();
    }
  }
  void TellLayout() const;

  ScaleMode scalingMode_ = ScaleMode::FollowScreen;
  float scaleFactor_ = 1;          // pixels per canvas unit with FixedPixels, > 0
  Vector2 designSize_{1280, 720};  // pixels, both > 0
  float widthHeightBlend_ = 0.5f;  // 0 = follow the width, 1 = follow the height, 0..1
};

template <>
struct EnumNames<CanvasScaling::ScaleMode> {
  static constexpr std::array<std::pair<CanvasScaling::ScaleMode, const char*>, 2> kValues{{
      {CanvasScaling::ScaleMode::FixedPixels, "FixedPixels"},
      {CanvasScaling::ScaleMode::FollowScreen, "FollowScreen"},
  }};
};

}  // namespace engine
