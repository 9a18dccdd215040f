#pragma once

namespace engine {

class World;

// Makes the physics components and the PhysicMaterial data asset loadable from content by name,
// and StaticMeshData (the "mesh" of a MeshCollider) by path.
void RegisterPhysics(World& world);

}  // namespace engine
