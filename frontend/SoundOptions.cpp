/*
 * Connects the two volume sliders to the key-value store. OnBegin reads the stored values, or the
 * defaults, into the sliders; after that, data flows only from slider to store, and for effects
 * also on to the audio system.
 */
#include "frontend/SoundOptions.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"
#include "frontend/MusicPlayer.h"

void SoundOptions::Reflect(engine::TypeBuilder<SoundOptions>& type) {
  type.Name("SoundOptions")
      .Field("musicSlider", &SoundOptions::musicSlider)
      .Field("effectsSlider", &SoundOptions::effectsSlider);
}

void SoundOptions::OnBegin() {
  const engine::KeyValueStore& store = world().System<engine::KeyValueStore>();
  const float effects = store.GetFloat(kEffectsVolumeKey, kDefaultEffectsVolume);
  ApplyEffectsVolume(effects);
  if (musicSlider) {
    // Set without notifying and before the listener is added, so that opening the screen does not
    // write a default into the store.
    musicSlider->SetValueWithoutNotify(store.GetFloat(MusicPlayer::kVolumeKey, MusicPlayer::kDefaultVolume));
    musicSlider->valueChanged().AddListener(*this,
                                            [this](float value) { Store(MusicPlayer::kVolumeKey, value); });
  }
  if (effectsSlider) {
    effectsSlider->SetValueWithoutNotify(effects);
    effectsSlider->valueChanged().AddListener(*this, [this](float value) {
      // Storing keeps the value for the next OnBegin; applying it is what makes the change audible
      // now.
      Store(kEffectsVolumeKey, value);
      ApplyEffectsVolume(value);
    });
  }
}

void SoundOptions::Store(const char* key, float volume) const {
  world().System<engine::KeyValueStore>().SetFloat(key, volume);
}

void SoundOptions::ApplyEffectsVolume(float volume) const {
  world().System<engine::AudioSystem>().SetGroupVolume(engine::AudioGroup::Effects, volume);
}
