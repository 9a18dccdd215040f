/*
 * Connects the audio components and the sound file loader to a world's type registry and assets.
 * It has to run before content that uses them is loaded into that world.
 */
#include "engine/audio/AudioRegistration.h"

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VideoPlayer.h"
#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

void RegisterAudio(World& world) {
  TypeRegistry& types = TypesOf(world);
  types.Register<AudioSource>().Register<AudioListener>().Register<VideoPlayer>();
  // The loader hands LoadAudioClip both the file to open and the content path used in errors.
  AssetsOf(world).RegisterLoader<AudioClip>(
      [](const std::filesystem::path& file, const std::string& path) { return LoadAudioClip(file, path); });
}

}  // namespace engine
