/*
 * Keeps a video's play state as two flags and a clock. Play, Pause and Stop set the flags, and
 * OnFrame moves the clock only while playing, then wraps or stops it at the length.
 */
#include "engine/audio/VideoPlayer.h"

#include <cmath>
#include "engine/content/TypeRegistry.h"

#include "engine/core/Clock.h"

namespace engine {

void VideoPlayer::Reflect(TypeBuilder<VideoPlayer>& type) {
  type.Name("VideoPlayer")
      .Field("url", &VideoPlayer::url)
      .Field("playOnLoad", &VideoPlayer::playOnLoad)
      .Field("isLooping", &VideoPlayer::isLooping)
      .Field("length", &VideoPlayer::length)
      .Working("playing", &VideoPlayer::playing_)
      .Working("paused", &VideoPlayer::paused_)
      .Working("time", &VideoPlayer::time_)
      .Operation("Play", &VideoPlayer::Play)
      .Operation("Pause", &VideoPlayer::Pause)
      .Operation("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::Play() {
  playing_ = true;
  paused_ = false;
}

void VideoPlayer::Pause() {
  // Pausing a stopped player leaves it stopped, and pausing twice keeps it paused.
  paused_ = playing_ || paused_;
  playing_ = false;
}

void VideoPlayer::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
}

void VideoPlayer::OnEnabled() {
  if (playOnLoad) {
    Play();
  }
}

void VideoPlayer::OnDisabled() {
  Stop();
}

void VideoPlayer::OnFrame() {
  if (!playing_) {
    return;
  }
  time_ += Component::time().unscaledFrameTime();
  // A length that is zero, negative or not finite has no end to reach.
  if (length <= 0 || !std::isfinite(length) || time_ < length) {
    return;
  }
  if (isLooping) {
    // Keeps the overshoot: 10.25 s into a 10 s loop becomes 0.25.
    time_ = std::fmod(time_, length);
  } else {
    Stop();
  }
}

}  // namespace engine
