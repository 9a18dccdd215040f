#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

// The options screen's two volumes, each 0..1 and kept in the store: the music's ("MusicVolume",
// which the music player reads every frame) and that of every other sound ("EffectsVolume",
// handed to the audio system). At creation it loads both into their sliders and applies the
// effects volume, slider or not; from then on every change of a slider is stored and heard in
// the same frame.
class SoundOptions : public engine::Component {
 public:
  static constexpr const char* kEffectsVolumeKey = "EffectsVolume";
  static constexpr float kDefaultEffectsVolume = 1;  // while nothing is stored

  engine::Ref<engine::Slider> musicSlider;    // its range should be 0..1, which the volume is
  engine::Ref<engine::Slider> effectsSlider;  // clamped to anyway

  static void Reflect(engine::TypeBuilder<SoundOptions>& type);

  void OnBegin() override;

 private:
  void Store(const char* key, float volume) const;
  void ApplyEffectsVolume(float volume) const;
};
