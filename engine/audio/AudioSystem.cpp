/*
 * Runs a world's sounds in two steps. PollInput moves every source's playbacks on by the unscaled
 * frame time, and EndFrame copies the result to the device, if there is one. Playback therefore
 * goes on the same when no device is wanted, opened or left. Sources and listeners are held as
 * references that can go empty, and both steps call DropDead before their loops, which use the
 * sources without checking them.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_set>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The spatial blend from which a sound is placed around the listener rather than in front.
constexpr float kPositionalBlend = 0.5f;

}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world) {}

AudioSystem::~AudioSystem() = default;

// Closes the current device; the next PollInput or EndFrame opens one by the new settings.
void AudioSystem::Configure(AudioSettings settings) {
  settings_ = std::move(settings);
  device_.reset();
  deviceTried_ = false;
}

void AudioSystem::OpenDeviceOnce() {
  if (deviceTried_) {
    return;
  }
  // Set before the attempt, so a failure is logged once and not retried every frame.
  deviceTried_ = true;
  const bool wanted = settings_.output == AudioOutput::Device ||
                      (settings_.output == AudioOutput::Auto && !world_.settings().headless);
  if (!wanted) {
    return;
  }
  Result<std::unique_ptr<AudioDevice>> opened = AudioDevice::Open(settings_.deviceName);
  if (!opened) {
    Log::Warning("No sound device (" + opened.error() + "): the game runs silent");
    return;
  }
  device_ = std::move(opened).value();
}

// Adds a whole frame's time on each call, so a second call in the same frame would move the sounds
// on twice.
void AudioSystem::PollInput() {
  OpenDeviceOnce();
  DropDead();
  const double seconds = world_.clock().unscaledFrameTime();
  for (const Ref<AudioSource>& source : sources_) {
    source->Advance(seconds);
  }
}

void AudioSystem::EndFrame() {
  OpenDeviceOnce();
  DropDead();
  if (!device_) {
    return;
  }
  device_->MakeCurrent();
  if (!device_->connected()) {
    Log::Warning("The sound device \"" + device_->name() + "\" was lost: the game runs silent");
    // deviceTried_ stays true, so the game remains silent until Configure is called again.
    device_.reset();
    return;
  }
  Mirror();
}

// Sends every current playback to the device and collects the ids on the way. Paused playbacks are
// sent too, so their voices are held and not stopped.
void AudioSystem::Mirror() {
  const AudioListener* ears = listener();
  const Transform* head = ears ? &ears->transform() : nullptr;
  std::unordered_set<std::uint64_t> live;
  for (const Ref<AudioSource>& reference : sources_) {
    const AudioSource& source = *reference;
    // Without a running listener, sounds are placed as if heard from the world's origin,
    // unrotated.
    const Vector3 offset =
        head ? head->InverseTransformDirection(source.transform().position() - head->position())
             : source.transform().position();
    VoiceState state;
    state.gain = GainOf(source, glm::length(offset));
    state.position = offset;
    state.positional = source.spatialMix >= kPositionalBlend;
    const auto play = [&](const AudioPlayback& playback, bool looping, float volumeScale) {
      live.insert(playback.id);
      VoiceState voice = state;
      // A source at gain 0.5 plays a one-shot of scale 0.5 at 0.25; the copy keeps that from
      // reaching the next playback.
      voice.gain *= volumeScale;
      voice.paused = playback.paused;
      voice.looping = looping;
      device_->Play(playback.id, playback.clip, playback.position, voice);
    };
    if (const AudioPlayback* main = source.mainPlayback()) {
      play(*main, source.loop, 1);
    }
    for (const AudioPlayback& oneShot : source.oneShots()) {
      play(oneShot, false, oneShot.volumeScale);
    }
  }
  // Has to wait until all sources are visited, since any id missing from `live` is stopped. This
  // is how a stopped, finished or replaced playback falls silent.
  device_->StopAllExcept(live);
}

void AudioSystem::DropDead() {
  std::erase_if(sources_, [](const Ref<AudioSource>& source) { return !source; });
  std::erase_if(listeners_, [](const Ref<AudioListener>& listener) { return !listener; });
}

void AudioSystem::ComponentDestroyed(Component& component) {
  // Every destroyed component passes here, a crowd's worth some frames: only ours are looked for.
  if (&typeid(component) == &typeid(AudioSource)) {
    std::erase_if(sources_, [&](const Ref<AudioSource>& source) { return source.Get() == &component; });
  } else if (&typeid(component) == &typeid(AudioListener)) {
    std::erase_if(listeners_,
                  [&](const Ref<AudioListener>& listener) { return listener.Get() == &component; });
  }
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
  // A volume that is not finite is ignored and the group keeps its former one.
  if (std::isfinite(volume)) {
    groupVolumes_[static_cast<std::size_t>(group)] = std::clamp(volume, 0.0f, 1.0f);
  }
}

float AudioSystem::GainOf(const AudioSource& source, float distance) const {
  return source.GainAt(distance) * groupVolume(source.group);
}

void AudioSystem::PauseAll() {
  for (AudioSource* source : sources()) {
    source->Pause();
  }
}

void AudioSystem::UnPauseAll() {
  for (AudioSource* source : sources()) {
    source->UnPause();
  }
}

// The list is in order of enabling, so the first running entry is the one enabled longest.
AudioListener* AudioSystem::listener() const {
  for (const Ref<AudioListener>& candidate : listeners_) {
    if (candidate && candidate->isRunning()) {
      return candidate.Get();
    }
  }
  return nullptr;
}

std::vector<AudioSource*> AudioSystem::sources() const {
  std::vector<AudioSource*> alive;
  for (const Ref<AudioSource>& source : sources_) {
    if (source) {
      alive.push_back(source.Get());
    }
  }
  return alive;
}

// Adding a source twice has no effect; a duplicate would be advanced twice per frame.
void AudioSystem::Add(AudioSource& source) {
  if (std::none_of(sources_.begin(), sources_.end(),
                   [&](const Ref<AudioSource>& known) { return known == &source; })) {
    sources_.emplace_back(source);
  }
}

void AudioSystem::AddListener(AudioListener& listener) {
  // Removing first keeps each listener on the list once, at the place of its latest enabling.
  RemoveListener(listener);
  listeners_.emplace_back(listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
  std::erase_if(listeners_, [&](const Ref<AudioListener>& known) { return known == &listener; });
}

}  // namespace engine
