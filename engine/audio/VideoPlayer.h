#pragma once

#include <string>

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"

namespace engine {

// A video's play state: playing, paused or stopped, and how far it has got. The game only starts,
// pauses and resumes its videos (the pause menu does), so nothing is decoded or drawn; the time
// follows the unscaled clock, like sound.
class VideoPlayer final : public Component {
 public:
  static void Reflect(TypeBuilder<VideoPlayer>& type);

  std::string url;         // content path of the video
  bool playOnLoad = true;  // start whenever the player is enabled
  bool isLooping = true;
  double length = 0;  // seconds, >= 0; 0 plays until stopped

  void Play();  // from where it was paused, else from the start
  void Pause();
  void Stop();  // back to the start

  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] bool isPaused() const { return paused_; }
  [[nodiscard]] double time() const { return time_; }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

 private:
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0;
};

}  // namespace engine
