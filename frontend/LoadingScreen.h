#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The panel shown while a scene loads: it appears when a load is asked for (the wait before the
// load counts as loading to the player) and shows the load's progress as a bar and a percentage.
class LoadingScreen : public engine::Component {
 public:
  engine::Ref<engine::Image> progressBar;  // a filled image; its fill amount is the progress
  engine::Ref<engine::Text> progressText;  // "0 %" to "100 %"

  static void Reflect(engine::TypeBuilder<LoadingScreen>& type);

  // Activates the panel at 0 %.
  void Show();
  // `fraction` is 0..1; values outside are clamped.
  void ShowProgress(float fraction);
};
