#include "engine/render/MeshDrawer.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

void MeshDrawer::Reflect(TypeBuilder<MeshDrawer>& type) {
  type.Name("MeshDrawer")
      .Inherits<Renderer>()
      .Field("primitive", &MeshDrawer::primitive)
      .Field("mesh", &MeshDrawer::mesh);
}

const Mesh* MeshDrawer::drawnMesh() const {
  return mesh ? mesh.Get() : PrimitiveMeshes::Get(primitive).get();
}

}  // namespace engine
