#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"

namespace engine {

// The renderer's run-time switches as operations that content can bind to widgets: a settings
// menu's toggles call SetShadows and SetPostProcessing with their state (1 on, 0 off), its quality
// choice calls SetQualityLevel. The switches belong to the world's renderer, not to this object,
// so they outlive the menu that set them.
class GraphicsOptions : public Component {
 public:
  static void Reflect(TypeBuilder<GraphicsOptions>& type);

  void SetShadows(int on);
  void SetPostProcessing(int on);
  void SetDevelopmentView(int on);
  // 0..2; other values are clamped.
  void SetQualityLevel(int level);
};

}  // namespace engine
