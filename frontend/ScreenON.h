#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Keeps the screen awake for the whole run. The first one survives scene loads; any brought by
// a later scene removes its own object.
class ScreenON : public engine::Component {
 public:
  // The process-wide keeper; none until the first one begins, and again once its world is gone.
  static engine::Ref<ScreenON> instance;

  static void Reflect(engine::TypeBuilder<ScreenON>& type);

  void OnBegin() override;
};
