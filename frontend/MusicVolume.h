#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

// The options screen's music volume: loads the stored volume ("MusicVolume", 0..1) into its
// slider at creation and stores every change of the slider, which the music player hears in the
// same frame.
class MusicVolume : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;  // its range should be 0..1; the stored value is clamped to it

  static void Reflect(engine::TypeBuilder<MusicVolume>& type);

  void OnVolumeChanged(float value);

  void OnBegin() override;
};
