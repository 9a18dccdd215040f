#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a built-in shape or a mesh file of content at the object's transform.
class MeshDrawer : public Renderer {
 public:
  PrimitiveShape primitive = PrimitiveShape::Box;
  AssetRef<Mesh> mesh;  // a mesh file ("meshes/....obj"); when set it replaces `primitive`

  static void Reflect(TypeBuilder<MeshDrawer>& type);

  [[nodiscard]] const Mesh* drawnMesh() const override;
};

}  // namespace engine
