#pragma once

#include <string>

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"

// Animates the "LOADING" caption of the text widget on its object: one more dot every `speed`
// seconds of game time, up to three, then none again.
class Loading : public engine::Component {
 public:
  float speed = 0.5f;  // seconds between caption changes, > 0
  float time = 0;      // seconds since the last change
  std::string loadingText = "LOADING";
  int dotCount = 0;  // 0..3

  static void Reflect(engine::TypeBuilder<Loading>& type);

  void UpdateText();

  void OnFrame() override;
};
