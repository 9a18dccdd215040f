/*
 * Keeps the account of what one source is playing, without touching the sound device. Play and
 * PlayOneShot create playbacks, Advance moves them on and drops the finished ones, and the
 * AudioSystem reads what is left to drive the device. The main playback counts only while its clip
 * is still the one in the `clip` field, which is why the queries go through MainIsCurrent.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioAttenuation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
  using OneShot = void (AudioSource::*)(AssetRef<AudioClip>);
  // The cast to OneShot below picks the overload without a volume, since the bare name is
  // ambiguous.
  type.Name("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("playOnLoad", &AudioSource::playOnLoad)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("volume", &AudioSource::volume)
      .Field("spatialMix", &AudioSource::spatialMix)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("group", &AudioSource::group)
      .Working("isPlaying", &AudioSource::isPlaying)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop)
      .Operation("Pause", &AudioSource::Pause)
      .Operation("UnPause", &AudioSource::UnPause)
      .Operation("PlayOneShot", static_cast<OneShot>(&AudioSource::PlayOneShot));
}

AudioSystem& AudioSource::system() const {
  return world().System<AudioSystem>();
}

// Each playback gets a new id, so restarting the same clip makes the device end the old voice and
// start another from the beginning.
AudioPlayback AudioSource::NewPlayback(std::shared_ptr<const AudioClip> sound) const {
  AudioPlayback playback;
  playback.id = system().NextPlaybackId();
  playback.clip = std::move(sound);
  return playback;
}

void AudioSource::Play() {
  if (!isRunning()) {
    Log::Warning("Can not play a disabled audio source", this);
    return;
  }
  // Comes before the clip check, so Play with an empty `clip` still ends what was playing.
  main_.reset();
  if (clip) {
    main_ = NewPlayback(clip.shared());
  }
}

void AudioSource::Stop() {
  main_.reset();
  oneShots_.clear();
}

// Pausing marks only the playbacks that exist now; a sound started afterwards plays.
void AudioSource::Pause() {
  if (main_) {
    main_->paused = true;
  }
  for (AudioPlayback& oneShot : oneShots_) {
    oneShot.paused = true;
  }
}

void AudioSource::UnPause() {
  if (main_) {
    main_->paused = false;
  }
  for (AudioPlayback& oneShot : oneShots_) {
    oneShot.paused = false;
  }
}

void AudioSource::PlayOneShot(AssetRef<AudioClip> oneShot) {
  PlayOneShot(std::move(oneShot), 1);
}

void AudioSource::PlayOneShot(AssetRef<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("PlayOneShot was called without a clip", this);
    return;
  }
  if (!isRunning()) {
    Log::Warning("Can not play a disabled audio source", this);
    return;
  }
  AudioPlayback playback = NewPlayback(oneShot.shared());
  // A scale that is not finite counts as full volume.
  playback.volumeScale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 1.0f;
  oneShots_.push_back(std::move(playback));
}

bool AudioSource::MainIsCurrent() const {
  return main_ && main_->clip == clip.shared();
}

bool AudioSource::isPlaying() const {
  const bool main = MainIsCurrent() && main_->playing();
  return main || std::any_of(oneShots_.begin(), oneShots_.end(),
                             [](const AudioPlayback& oneShot) { return oneShot.playing(); });
}

double AudioSource::time() const {
  return MainIsCurrent() && !main_->finished ? main_->position : 0.0;
}

void AudioSource::Advance(double seconds) {
  // Drops the playback of a replaced clip for good, so putting the old clip back after this does
  // not resume it.
  if (main_ && !MainIsCurrent()) {
    main_.reset();
  }
  if (main_) {
    // `loop` is read on each call, so clearing it during play lets the clip end at its next end.
    main_->Advance(seconds, loop);
    if (main_->finished) {
      main_.reset();
    }
  }
  for (AudioPlayback& oneShot : oneShots_) {
    oneShot.Advance(seconds, false);
  }
  std::erase_if(oneShots_, [](const AudioPlayback& oneShot) { return oneShot.finished; });
}

float AudioSource::GainAt(float distance) const {
  if (mute) {
    return 0;
  }
  // Unlike a one-shot's scale, a volume that is not finite gives silence.
  const float level = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  return level * audio_attenuation::SpatialGain(spatialMix, distance, minDistance, maxDistance);
}

// Registers once, when loaded, and not on each enabling; a disabled source stays listed but has no
// playbacks after Stop.
void AudioSource::OnLoaded() {
  system().Add(*this);
}

void AudioSource::OnEnabled() {
  if (playOnLoad && clip) {
    Play();
  }
}

void AudioSource::OnDisabled() {
  Stop();
}

void AudioSource::OnDestroyed() {
  Stop();
}

}  // namespace engine
