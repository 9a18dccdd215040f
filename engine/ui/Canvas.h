#pragma once

#include <array>
#include <utility>

#include "engine/content/ContentFwd.h"
#include "engine/content/FieldTraits.h"
#include "engine/core/Component.h"

namespace engine {

// The root of a UI drawn over the screen. Its object's children (and theirs) are the elements;
// a CanvasScaling on the same object decides the canvas units. Canvases are drawn in ascending
// `drawOrder` (ties in hierarchy order); a canvas below another canvas is part of that one.
class Canvas final : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay };

  static void Reflect(TypeBuilder<Canvas>& type);

  [[nodiscard]] RenderMode renderMode() const { return renderMode_; }
  [[nodiscard]] int drawOrder() const { return drawOrder_; }
  void SetSortingOrder(int order);
  // Screen pixels per canvas unit at the last layout.
  [[nodiscard]] float scaleFactor() const { return scaleFactor_; }

  void OnLoaded() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class UiLayout;

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int drawOrder_ = 0;
  float scaleFactor_ = 1;
};

template <>
struct EnumNames<Canvas::RenderMode> {
  static constexpr std::array<std::pair<Canvas::RenderMode, const char*>, 1> kValues{{
      {Canvas::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
  }};
};

}  // namespace engine
