/*
 * Exposes the link's ends to content and computes their world positions on every call. An end with
 * a transform set follows that transform and ignores its point; otherwise the point is read in the
 * link object's own space.
 */
#include "engine/nav/OffMeshLink.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

void OffMeshLink::Reflect(TypeBuilder<OffMeshLink>& type) {
  type.Name("OffMeshLink")
      .Field("startTransform", &OffMeshLink::startTransform)
      .Field("endTransform", &OffMeshLink::endTransform)
      .Field("startPoint", &OffMeshLink::startPoint)
      .Field("endPoint", &OffMeshLink::endPoint)
      .Field("biDirectional", &OffMeshLink::biDirectional);
}

Vector3 OffMeshLink::startPosition() const {
  return startTransform ? startTransform->position() : transform().TransformPoint(startPoint);
}

Vector3 OffMeshLink::endPosition() const {
  return endTransform ? endTransform->position() : transform().TransformPoint(endPoint);
}

}  // namespace engine
