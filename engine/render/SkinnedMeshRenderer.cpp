/*
 * Draws its mesh rigidly at the world matrix of rootBone, or at that of its own transform when
 * rootBone yields nothing.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& type) {
  type.Name("SkinnedMeshRenderer").Inherits<MeshRenderer>().Field("rootBone", &SkinnedMeshRenderer::rootBone);
}

Matrix4 SkinnedMeshRenderer::drawMatrix() const {
  const Transform* bone = rootBone.Get();
  return bone ? bone->localToWorldMatrix() : transform().localToWorldMatrix();
}

}  // namespace engine
