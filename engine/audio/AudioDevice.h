#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace engine {

// What one playing sound should sound like this frame.
struct VoiceState {
  float gain = 1;           // 0..1, distance and volume included
  Vector3 position{0};      // metres from the listener in the listener's axes (x right, y up, z ahead)
  bool positional = false;  // heard from `position`, else from straight ahead
  bool paused = false;
  bool looping = false;
};

// An OpenAL Soft output device and the voices playing on it. Voices are known by the id of the
// playback they mirror; clips are uploaded once and kept while any clip of that address lives.
class AudioDevice {
 public:
  static constexpr std::size_t kMaxVoices = 64;  // sounds heard at once; the rest play silently

  // The device `deviceName`, or the system's default for an empty name; a failure saying why when
  // it cannot be opened.
  static Result<std::unique_ptr<AudioDevice>> Open(const std::string& deviceName);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // OpenAL calls go to the current context; several worlds may each hold a device.
  void MakeCurrent();
  // False once the device has gone away (unplugged), when the platform reports it.
  [[nodiscard]] bool connected() const;
  [[nodiscard]] const std::string& name() const { return name_; }

  // Starts the voice of playback `id` at `offset` seconds into `clip`, or brings it to `state`.
  void Play(std::uint64_t id, const std::shared_ptr<const AudioClip>& clip, double offset,
            const VoiceState& state);
  // Stops and frees every voice whose playback is not in `live`.
  void StopAllExcept(const std::unordered_set<std::uint64_t>& live);
  [[nodiscard]] std::size_t voiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    ALuint source = 0;
    std::shared_ptr<const AudioClip> clip;
    bool paused = false;
  };
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  AudioDevice(ALCdevice* device, ALCcontext* context, std::string name);
  [[nodiscard]] ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
  [[nodiscard]] ALuint TakeSource();
  void Apply(ALuint source, const VoiceState& state);
  void ReleaseExpiredBuffers();

  ALCdevice* device_;
  ALCcontext* context_;
  std::string name_;
  std::unordered_map<std::uint64_t, Voice> voices_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  std::vector<ALuint> idleSources_;
};

}  // namespace engine
