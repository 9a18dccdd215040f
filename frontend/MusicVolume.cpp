/*
 * Connects the slider to the stored music volume in both directions: read once at the start,
 * written on each change. Without a slider it does nothing.
 */
#include "frontend/MusicVolume.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"
#include "frontend/MusicPlayer.h"

void MusicVolume::Reflect(engine::TypeBuilder<MusicVolume>& type) {
  type.Name("MusicVolume").Field("slider", &MusicVolume::slider);
}

void MusicVolume::OnBegin() {
  if (!slider) {
    return;
  }
  const engine::KeyValueStore& store = world().System<engine::KeyValueStore>();
  // Set silently and before the listener is added, so that merely opening the screen does not
  // write to the store.
  slider->SetValueWithoutNotify(store.GetFloat(MusicPlayer::kVolumeKey, MusicPlayer::kDefaultVolume));
  slider->valueChanged().AddListener(*this, [this](float value) { OnVolumeChanged(value); });
}

void MusicVolume::OnVolumeChanged(float value) {
  world().System<engine::KeyValueStore>().SetFloat(MusicPlayer::kVolumeKey, value);
}
