/*
 * Mirrors the game's playbacks as OpenAL sources. Play looks up a voice by playback id and either
 * updates it or builds one from a cached buffer and a source; StopAllExcept ends the voices no
 * longer wanted and puts their sources in an idle list for reuse. A voice shares ownership of its
 * clip while the buffer cache only watches it, so a buffer in use cannot expire. Apart from
 * opening and closing, the methods that issue al calls expect this device's context to be current
 * already.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/alext.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

// Our axes have +z ahead of a left-handed view; OpenAL's listener looks down -z.
ALfloat AlZ(float z) {
  return -z;
}

void IgnoreAlsaLine(const char*, int, const char*, int, const char*, ...) {}

// ALSA, under the sound library, writes an "ALSA lib ..." line for every device it fails to
// open; it speaks exactly when the sound library does.
void FollowSoundLibraryLevel() {
  const char* level = std::getenv("ALSOFT_LOGLEVEL");
  // A null handler puts ALSA's own default back, which prints the lines.
  snd_lib_error_set_handler(level && std::string_view(level) == "0" ? IgnoreAlsaLine : nullptr);
}

}  // namespace

Result<std::unique_ptr<AudioDevice>> AudioDevice::Open(const std::string& deviceName) {
  // The sound library prints its own failures to standard error; ours go through the log, once.
  // A level set by the user's environment is kept.
  ::setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
  // Runs after setenv because it reads the variable that call may just have set, and before the
  // open, which is when ALSA would complain.
  FollowSoundLibraryLevel();
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) {
    return Failure{deviceName.empty() ? "no default output" : "no output named \"" + deviceName + "\""};
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    alcCloseDevice(device);
    return Failure{"the output refused a context"};
  }
  const ALCchar* specifier = alcGetString(device, ALC_DEVICE_SPECIFIER);
  // From here the object owns both handles, so its destructor closes them on every later exit.
  auto opened = std::unique_ptr<AudioDevice>(new AudioDevice(device, context, specifier ? specifier : "?"));
  // alDistanceModel changes the current context, so ours has to be current first.
  opened->MakeCurrent();
  // Distance is ours to apply (AudioSource::GainAt), so every device attenuates the same way.
  alDistanceModel(AL_NONE);
  return opened;
}

AudioDevice::AudioDevice(ALCdevice* device, ALCcontext* context, std::string name)
    : device_(device), context_(context), name_(std::move(name)) {}

// The order matters: stopping the voices detaches their buffers and moves every source to the idle
// list, the sources are deleted next, then the buffers. The context is released before it is
// destroyed, and the device is closed last because the context belongs to it.
AudioDevice::~AudioDevice() {
  MakeCurrent();
  StopAllExcept({});
  for (ALuint source : idleSources_) {
    alDeleteSources(1, &source);
  }
  for (auto& [clip, buffer] : buffers_) {
    alDeleteBuffers(1, &buffer.buffer);
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void AudioDevice::MakeCurrent() {
  if (alcGetCurrentContext() != context_) {
    alcMakeContextCurrent(context_);
  }
}

bool AudioDevice::connected() const {
  // Without the extension a loss cannot be detected, so the device counts as connected.
  if (!alcIsExtensionPresent(device_, "ALC_EXT_disconnect")) {
    return true;
  }
  ALCint connected = ALC_TRUE;
  alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
  return connected != ALC_FALSE;
}

void AudioDevice::Play(std::uint64_t id, const std::shared_ptr<const AudioClip>& clip, double offset,
                       const VoiceState& state) {
  auto found = voices_.find(id);
  // A known voice keeps its own place in the clip: `offset` is used only when a voice starts, so
  // the sound is not made to jump by small differences between the two clocks.
  if (found != voices_.end()) {
    Voice& voice = found->second;
    Apply(voice.source, state);
    if (state.paused != voice.paused) {
      ALint playing = AL_STOPPED;
      // The real state is asked for because a source may have reached its end by itself. Such a
      // source is neither paused nor resumed, so lifting a pause does not start it again from the
      // beginning.
      alGetSourcei(voice.source, AL_SOURCE_STATE, &playing);
      if (state.paused && playing == AL_PLAYING) {
        alSourcePause(voice.source);
      } else if (!state.paused && playing == AL_PAUSED) {
        alSourcePlay(voice.source);
      }
      voice.paused = state.paused;
    }
    return;
  }
  // No voice is recorded here, so a later call with the same id tries again and starts at the
  // offset the playback has reached by then.
  if (voices_.size() >= kMaxVoices || !clip || clip->frameCount() == 0) {
    return;
  }
  const ALuint buffer = BufferFor(clip);
  const ALuint source = buffer ? TakeSource() : 0;
  if (!source) {
    return;
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  Apply(source, state);
  alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
  alSourcePlay(source);
  // Pausing only affects a playing source, so a voice that begins paused is played first. Left
  // unplayed it would not be in AL_PAUSED, and the resume branch above would never start it.
  if (state.paused) {
    alSourcePause(source);
  }
  voices_.emplace(id, Voice{source, clip, state.paused});
}

void AudioDevice::StopAllExcept(const std::unordered_set<std::uint64_t>& live) {
  for (auto voice = voices_.begin(); voice != voices_.end();) {
    if (live.contains(voice->first)) {
      ++voice;
      continue;
    }
    alSourceStop(voice->second.source);
    // OpenAL refuses to delete a buffer that is still attached to a source.
    alSourcei(voice->second.source, AL_BUFFER, 0);
    idleSources_.push_back(voice->second.source);
    voice = voices_.erase(voice);
  }
  // Comes after the loop because an erased voice may have held the last reference to its clip.
  ReleaseExpiredBuffers();
}

// Returns the clip's buffer, uploading the samples on first use, or 0 when the upload fails. The
// cache is keyed by address, so the weak pointer has to confirm that the entry still means this
// very clip.
ALuint AudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  auto found = buffers_.find(clip.get());
  if (found != buffers_.end()) {
    if (found->second.clip.lock() == clip) {
      return found->second.buffer;
    }
    // An expired clip's address taken by a new clip: its old samples must not be played.
    alDeleteBuffers(1, &found->second.buffer);
    buffers_.erase(found);
  }
  // Clears any older error, so that the check below sees only the calls in between.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const ALenum format = clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  const auto bytes = static_cast<ALsizei>(clip->samples().size() * sizeof(std::int16_t));
  alBufferData(buffer, format, clip->samples().data(), bytes, clip->frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_.emplace(clip.get(), Buffer{clip, buffer});
  return buffer;
}

ALuint AudioDevice::TakeSource() {
  if (!idleSources_.empty()) {
    const ALuint source = idleSources_.back();
    idleSources_.pop_back();
    return source;
  }
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    return 0;
  }
  // Set once per source, as reuse does not change them: no rolloff, and positions relative to the
  // listener, as VoiceState gives them.
  alSourcef(source, AL_ROLLOFF_FACTOR, 0);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  return source;
}

void AudioDevice::Apply(ALuint source, const VoiceState& state) {
  alSourcef(source, AL_GAIN, std::clamp(state.gain, 0.0f, 1.0f));
  alSourcei(source, AL_LOOPING, state.looping ? AL_TRUE : AL_FALSE);
  if (state.positional) {
    alSource3f(source, AL_POSITION, state.position.x, state.position.y, AlZ(state.position.z));
  } else {
    alSource3f(source, AL_POSITION, 0, 0, 0);
  }
}

void AudioDevice::ReleaseExpiredBuffers() {
  for (auto buffer = buffers_.begin(); buffer != buffers_.end();) {
    if (buffer->second.clip.expired()) {
      alDeleteBuffers(1, &buffer->second.buffer);
      buffer = buffers_.erase(buffer);
    } else {
      ++buffer;
    }
  }
}

}  // namespace engine
