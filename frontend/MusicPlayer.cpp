/*
 * Keeps one music player alive across scenes and crossfades it, one piece after the other, on a
 * single audio source. OnBegin decides the role: a newcomer hands its piece to the existing keeper
 * and goes, otherwise it becomes the keeper itself. Play only notes the wish in `next_`; Fade then
 * compares it with the source's clip each frame and calls StartNext once the old piece is silent.
 * The source's volume is rewritten every frame from the stored volume and the fade.
 */
#include "frontend/MusicPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/KeyValueStore.h"

void MusicPlayer::Reflect(engine::TypeBuilder<MusicPlayer>& type) {
  type.Name("MusicPlayer")
      .Field("piece", &MusicPlayer::piece)
      .Field("fadeSeconds", &MusicPlayer::fadeSeconds)
      .Working("playingPiece", &MusicPlayer::playingPiece)
      .Working("playing", &MusicPlayer::playing)
      .Working("volume", &MusicPlayer::volume)
      .Working("musicVolume", &MusicPlayer::musicVolume);
}

void MusicPlayer::OnBegin() {
  if (MusicPlayer* keeper = Keeper()) {
    keeper->Play(piece);
    Destroy(sceneObject());
    return;
  }
  source_ = engine::Ref<engine::AudioSource>(sceneObject().GetComponent<engine::AudioSource>());
  if (!source_) {
    engine::Log::Error("MusicPlayer needs an AudioSource on its object: the music stays silent", this);
    return;
  }
  // Looping, group and the other source settings are made before Play, which may start the sound
  // at once.
  BecomeKeeper();
  Play(piece);
}

MusicPlayer* MusicPlayer::Keeper() const {
  for (MusicPlayer* other : world().FindAll<MusicPlayer>(true)) {
    // Requiring a source rules out a player that found none, and one that has not begun yet;
    // neither could play the piece handed to it.
    if (other != this && !other->destroyRequested() && other->source_) {
      return other;
    }
  }
  return nullptr;
}

void MusicPlayer::BecomeKeeper() {
  // Kept is the root of the object's tree: a music player placed inside a level would take the
  // whole level along into the next scene.
  if (transform().parent()) {
    transform().SetParent(nullptr, false);
  }
  world().KeepAcrossScenes(sceneObject());
  source_->loop = true;
  source_->group = engine::AudioGroup::Music;
  source_->spatialMix = 0;
  source_->playOnLoad = false;
}

void MusicPlayer::Play(const engine::AssetRef<engine::AudioClip>& next) {
  if (!next || !source_) {
    return;
  }
  next_ = next;
  // While a piece is under way, only `next_` changes. Asking for the present piece again during
  // its fade out therefore cancels the change, and the fade climbs back from its current level.
  if (!source_->mainPlayback()) {
    StartNext();
  }
}

void MusicPlayer::OnFrame() {
  Fade(time().unscaledFrameTime());
  if (source_) {
    source_->volume = volume();
  }
}

void MusicPlayer::Fade(float seconds) {
  if (!source_) {
    return;
  }
  // With 1.5 seconds to fade, a frame of 0.03 seconds moves the level by 0.02. A zero or
  // non-finite duration takes the full step of 1, which avoids the division and completes a fade
  // in one frame.
  const float step = fadeSeconds > 0 && std::isfinite(fadeSeconds) ? seconds / fadeSeconds : 1.0f;
  // Pieces are compared by content path, so a restarted scene that asks for the same piece causes
  // no fade.
  const bool leaving = next_ && next_.path() != source_->clip.path();
  fade_ = std::clamp(fade_ + (leaving ? -step : step), 0.0f, 1.0f);
  if (leaving && fade_ == 0) {
    StartNext();
  }
}

void MusicPlayer::StartNext() {
  source_->clip = next_;
  source_->Play();
  // The new piece starts silent; from the next call on, Fade sees clip and `next_` agree and
  // raises the level.
  fade_ = 0;
}

std::string MusicPlayer::playingPiece() const {
  return source_ && source_->mainPlayback() ? source_->clip.path() : std::string();
}

bool MusicPlayer::playing() const {
  return source_ && source_->isPlaying();
}

float MusicPlayer::volume() const {
  return musicVolume() * fade_;
}

float MusicPlayer::musicVolume() const {
  const float stored = world().System<engine::KeyValueStore>().GetFloat(kVolumeKey, kDefaultVolume);
  // The finite test comes first because std::clamp does not turn a NaN into a number within the
  // range.
  return std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : kDefaultVolume;
}
