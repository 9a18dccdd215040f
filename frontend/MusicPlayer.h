#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

// Plays the scene's piece of music on the audio source of its object: looping, heard the same
// everywhere, at the music volume of the options ("MusicVolume", 0..1). The first music player of
// a run is kept across scenes with its object; one that a later scene brings hands its piece over
// and removes its own object. A piece already playing goes on undisturbed (the menus' piece from
// the main menu into the level select, a restarted level's own); another fades out and the new
// one fades in. Fades follow the unscaled clock, like the sound itself: the menus stand game time
// still behind the connectivity check and the music goes on. The pause menu pauses the music with
// every other sound. Its object must be a root of the scene: the whole root is what is kept.
class MusicPlayer : public engine::Component {
 public:
  static constexpr const char* kVolumeKey = "MusicVolume";
  static constexpr float kDefaultVolume = 0.6f;  // 0..1, while nothing is stored

  engine::AssetRef<engine::AudioClip> piece;  // the scene's music; none keeps whatever plays
  float fadeSeconds = 1.5f;                   // seconds, >= 0: each of the fade out and the fade in

  static void Reflect(engine::TypeBuilder<MusicPlayer>& type);

  // Makes `next` the piece to play: at once when nothing plays, after the present piece has faded
  // out otherwise; nothing changes when it is the piece already playing or on its way.
  void Play(const engine::AssetRef<engine::AudioClip>& next);

  // The content path of the piece heard now (empty when none), whether it is heard, and the
  // source's volume: the music volume times the fade.
  [[nodiscard]] std::string playingPiece() const;
  [[nodiscard]] bool playing() const;
  [[nodiscard]] float volume() const;
  // The stored music volume, clamped to 0..1; the default while nothing is stored.
  [[nodiscard]] float musicVolume() const;

  void OnBegin() override;
  void OnFrame() override;

 private:
  [[nodiscard]] MusicPlayer* Keeper() const;
  void BecomeKeeper();
  void Fade(float seconds);
  void StartNext();

  engine::Ref<engine::AudioSource> source_;
  engine::AssetRef<engine::AudioClip> next_;  // the piece to play once the present one has faded out
  float fade_ = 0;                            // 0..1, the level of the present piece's fade
};
