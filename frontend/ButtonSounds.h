#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

// The click of the scene's buttons and toggles: at creation it hears every button and toggle of
// the scene, hidden panels' too, and plays `click` on the audio source of its own object whenever
// one is pressed or switched, by pointer, touch or gamepad alike. A toggle group switches two
// toggles with one press, so one frame clicks at most once.
class ButtonSounds : public engine::Component {
 public:
  engine::AssetRef<engine::AudioClip> click;

  static void Reflect(engine::TypeBuilder<ButtonSounds>& type);

  void OnBegin() override;

 private:
  void Click();

  engine::Ref<engine::AudioSource> source_;
  std::int64_t lastClickFrame_ = -1;
};
