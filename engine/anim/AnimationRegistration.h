#pragma once

namespace engine {

class World;

// Makes the animation component types loadable by name, and teaches the world's assets to load
// animation controllers and clip files. State behaviour types must be registered before content
// that names a controller loads.
void RegisterAnimation(World& world);

}  // namespace engine
