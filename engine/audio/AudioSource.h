#pragma once

#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// Plays clips from its object's position: one main clip (Play, Stop, Pause, UnPause, looping or
// not) and any number of overlapping one-shots. What is playing is kept by the game's unscaled
// clock, so isPlaying() answers the same with or without a sound device; like the sound itself,
// it does not slow down with the time scale. Disabling the source stops it.
class AudioSource final : public Component {
 public:
  static void Reflect(TypeBuilder<AudioSource>& type);

  AssetRef<AudioClip> clip;  // the main clip; changing it stops the main clip at once
  bool playOnLoad = true;    // start the main clip whenever the source is enabled
  bool loop = false;         // the main clip starts over at its end
  bool mute = false;
  float volume = 1;         // 0..1
  float spatialMix = 0;     // 0 = heard the same everywhere, 1 = placed in the world and fading with distance
  float minDistance = 1;    // metres, > 0: full volume within it
  float maxDistance = 500;  // metres, >= minDistance: no quieter beyond it
  AudioGroup group = AudioGroup::Effects;  // whose volume setting it is heard at

  // Starts the main clip from its beginning (also when paused); nothing without a clip.
  void Play();
  // Stops the main clip and every one-shot.
  void Stop();
  // Holds the main clip and every one-shot where they are, until UnPause.
  void Pause();
  void UnPause();
  // Plays `oneShot` once over whatever else plays, at volume × `volumeScale` (0..1). Does not
  // touch the main clip.
  void PlayOneShot(AssetRef<AudioClip> oneShot);
  void PlayOneShot(AssetRef<AudioClip> oneShot, float volumeScale);

  // Whether anything is heard from this source now: the main clip or a one-shot, not paused.
  [[nodiscard]] bool isPlaying() const;
  // Seconds into the main clip; 0 when it is not playing.
  [[nodiscard]] double time() const;

  // What plays now, for the sound device: the main clip (none when stopped or replaced) and the
  // one-shots.
  [[nodiscard]] const AudioPlayback* mainPlayback() const { return MainIsCurrent() ? &*main_ : nullptr; }
  [[nodiscard]] const std::vector<AudioPlayback>& oneShots() const { return oneShots_; }
  // Moves every playback on by `seconds` of the unscaled clock and drops the finished ones.
  void Advance(double seconds);
  // The gain the source is heard with at `distance` metres from the listener.
  [[nodiscard]] float GainAt(float distance) const;

  void OnLoaded() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  [[nodiscard]] bool MainIsCurrent() const;
  [[nodiscard]] AudioSystem& system() const;
  [[nodiscard]] AudioPlayback NewPlayback(std::shared_ptr<const AudioClip> sound) const;

  std::optional<AudioPlayback> main_;
  std::vector<AudioPlayback> oneShots_;
};

}  // namespace engine
