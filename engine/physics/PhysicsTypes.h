#pragma once

namespace engine {

class Assets;
class TypeRegistry;

// Makes the physics components and the PhysicMaterial data asset loadable from content by name.
void RegisterPhysicsTypes(TypeRegistry& types);
// Lets content load StaticMeshData (the "mesh" of a MeshCollider) by path.
void RegisterPhysicsAssets(Assets& assets);

}  // namespace engine
