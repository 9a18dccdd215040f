#pragma once

namespace engine {

class World;

// Makes AudioSource, AudioListener and VideoPlayer loadable by name, and sound files (.wav, .ogg)
// as AudioClip by path.
void RegisterAudio(World& world);

}  // namespace engine
