#pragma once

namespace engine {

class TypeRegistry;
class World;

// Makes AudioSource, AudioListener and VideoPlayer loadable by name.
void RegisterAudioTypes(TypeRegistry& types);

// Teaches the world's assets to load sound files (.wav, .ogg) as AudioClip. Needed before
// content that names a clip loads.
void RegisterAudioAssets(World& world);

}  // namespace engine
