/*
 * Chooses the mesh to draw: a set mesh asset wins over the primitive, and the far mesh replaces
 * either at long range.
 */
#include "engine/render/MeshDrawer.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

void MeshDrawer::Reflect(TypeBuilder<MeshDrawer>& type) {
  type.Name("MeshDrawer")
      .Inherits<Renderer>()
      .Field("primitive", &MeshDrawer::primitive)
      .Field("mesh", &MeshDrawer::mesh)
      .Field("farMesh", &MeshDrawer::farMesh)
      .Field("farDistance", &MeshDrawer::farDistance);
}

const Mesh* MeshDrawer::drawnMesh() const {
  return mesh ? mesh.Get() : PrimitiveMeshes::Get(primitive).get();
}

const Mesh* MeshDrawer::drawnMeshAt(float metres) const {
  // With farDistance 50, 49.9 m still gives the normal mesh and 50 m the far one.
  return farMesh && farDistance > 0 && metres >= farDistance ? farMesh.Get() : drawnMesh();
}

}  // namespace engine
