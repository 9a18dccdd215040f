#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound decoded into memory: 16-bit samples, interleaved when there are two channels. Loaded
// from content as a shared, read-only asset (WAV or Ogg Vorbis files).
class AudioClip {
 public:
  static constexpr int kMaxChannels = 2;
  static constexpr double kMaxSeconds = 600;  // longer files are refused as malformed

  // `channels` 1..2, `frequency` in samples per second (> 0), `samples` a whole number of frames.
  AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int channels() const { return channels_; }
  [[nodiscard]] int frequency() const { return frequency_; }
  [[nodiscard]] std::size_t frameCount() const {
    return samples_.size() / static_cast<std::size_t>(channels_);
  }
  [[nodiscard]] double length() const { return static_cast<double>(frameCount()) / frequency_; }  // seconds
  [[nodiscard]] const std::vector<std::int16_t>& samples() const { return samples_; }

 private:
  std::string name_;
  int channels_;
  int frequency_;
  std::vector<std::int16_t> samples_;
};

}  // namespace engine
