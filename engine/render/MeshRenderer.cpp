/*
 * Chooses the mesh to draw, falling back to the built-in shape named by `primitive` when no mesh
 * asset is set.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
  type.Name("MeshRenderer")
      .Inherits<Renderer>()
      .Field("primitive", &MeshRenderer::primitive)
      .Field("mesh", &MeshRenderer::mesh);
}

const Mesh* MeshRenderer::drawnMesh() const {
  return mesh ? mesh.Get() : PrimitiveMeshes::Get(primitive).get();
}

}  // namespace engine
