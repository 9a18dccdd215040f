#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"

// Keeps the mouse cursor locked and hidden while isCursorLocked holds; Escape toggles it. The new
// state takes effect in the frame after the key.
class CursorLock : public engine::Component {
 public:
  bool isCursorLocked = true;

  static void Reflect(engine::TypeBuilder<CursorLock>& type);

  void OnFrame() override;
};
