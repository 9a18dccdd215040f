#pragma once

namespace engine {

class TypeRegistry;
class World;

// Makes the animation component types loadable by name.
void RegisterAnimationTypes(TypeRegistry& types);

// Teaches the world's assets to load animation controllers and clip files. Needed before content
// that names a controller loads; behaviour types must be registered by then too.
void RegisterAnimationAssets(World& world);

}  // namespace engine
