#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioGroup.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class AudioDevice;
class AudioListener;
class AudioSource;
class World;

enum class AudioOutput {
  Auto,    // a sound device unless the world runs headless
  Device,  // a sound device; without one, silence and one warning
  Silent   // no device at all
};

struct AudioSettings {
  AudioOutput output = AudioOutput::Auto;
  std::string deviceName;  // an OpenAL output by name; empty for the system's default
};

// The world's audio: keeps every source's playbacks moving on the unscaled clock at the start
// of the frame, and at its end makes the sound device (when there is one) play what the sources
// say, placed around the listener. Without a device the game runs silent, with one warning, and
// the sources behave the same.
class AudioSystem final : public WorldSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Takes effect at the next frame; a device already open is closed first.
  void Configure(AudioSettings settings);
  [[nodiscard]] const AudioSettings& settings() const { return settings_; }
  [[nodiscard]] bool hasDevice() const { return device_ != nullptr; }
  [[nodiscard]] const AudioDevice* device() const { return device_.get(); }

  void PollInput() override;
  void EndFrame() override;
  void ComponentDestroyed(Component& component) override;

  // Every source of the world holds (or resumes) what it plays; for the pause menu.
  void PauseAll();
  void UnPauseAll();

  // The volume, 0..1, of every source of `group`, on top of the source's own; 1 unless set, and
  // clamped (a value that is not a number changes nothing). Held by the system, so it outlives
  // scene loads.
  void SetGroupVolume(AudioGroup group, float volume);
  [[nodiscard]] float groupVolume(AudioGroup group) const {
    return groupVolumes_[static_cast<std::size_t>(group)];
  }
  // How loud `source` is heard at `distance` metres from the listener: its own gain times its
  // group's volume.
  [[nodiscard]] float GainOf(const AudioSource& source, float distance) const;

  // The enabled listener heard from, or none.
  [[nodiscard]] AudioListener* listener() const;
  [[nodiscard]] std::vector<AudioSource*> sources() const;

  // Called by the components.
  void Add(AudioSource& source);
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);
  [[nodiscard]] std::uint64_t NextPlaybackId() { return ++lastPlaybackId_; }

 private:
  void OpenDeviceOnce();
  void Mirror();
  void DropDead();

  World& world_;
  AudioSettings settings_;
  std::unique_ptr<AudioDevice> device_;
  bool deviceTried_ = false;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<Ref<AudioListener>> listeners_;
  std::uint64_t lastPlaybackId_ = 0;
  std::array<float, 2> groupVolumes_{1, 1};  // by AudioGroup
};

}  // namespace engine
