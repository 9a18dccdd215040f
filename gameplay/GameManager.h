#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Caps the frame rate and shows the average frames per second since the start. One lives at a
// time: a second one loaded while the first lives removes its own object.
class GameManager : public engine::Component {
 public:
  // The live GameManager; none once it is destroyed.
  static inline engine::Ref<GameManager> Instace;

  engine::Ref<engine::Text> display_Text;  // optional frames-per-second label

  static constexpr int kTargetFrameRate = 120;

  static void Reflect(engine::TypeBuilder<GameManager>& type);

  void OnLoaded() override;
  void OnFrame() override;
};
