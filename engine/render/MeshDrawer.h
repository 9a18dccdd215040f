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
  // A lower-poly stand-in drawn from `farDistance` metres (camera to the item's centre) on; none,
  // or a distance of 0, draws the mesh at every distance.
  AssetRef<Mesh> farMesh;
  float farDistance = 0;

  static void Reflect(TypeBuilder<MeshDrawer>& type);

  [[nodiscard]] const Mesh* drawnMesh() const override;
  [[nodiscard]] const Mesh* drawnMeshAt(float metres) const override;
};

}  // namespace engine
