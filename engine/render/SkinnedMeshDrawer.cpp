#include "engine/render/SkinnedMeshDrawer.h"

#include "engine/content/TypeRegistry.h"
namespace engine {

void SkinnedMeshDrawer::Reflect(TypeBuilder<SkinnedMeshDrawer>& type) {
  type.Name("SkinnedMeshDrawer").Inherits<MeshDrawer>().Field("rootBone", &SkinnedMeshDrawer::rootBone);
}

Matrix4 SkinnedMeshDrawer::drawMatrix() const {
  const Transform* bone = rootBone.Get();
  return bone ? bone->localToWorldMatrix() : transform().localToWorldMatrix();
}

}  // namespace engine
