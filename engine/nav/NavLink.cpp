/*
 * Registers a link's editable fields and works out its two ends. For each end an assigned
 * transform wins; otherwise the local point is carried through the object's own transform, so it
 * follows the object.
 */
#include "engine/nav/NavLink.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

void NavLink::Reflect(TypeBuilder<NavLink>& type) {
  type.Name("NavLink")
      .Field("startTransform", &NavLink::startTransform)
      .Field("endTransform", &NavLink::endTransform)
      .Field("startPoint", &NavLink::startPoint)
      .Field("endPoint", &NavLink::endPoint)
      .Field("biDirectional", &NavLink::biDirectional);
}

Vector3 NavLink::startPosition() const {
  return startTransform ? startTransform->position() : transform().TransformPoint(startPoint);
}

Vector3 NavLink::endPosition() const {
  return endTransform ? endTransform->position() : transform().TransformPoint(endPoint);
}

}  // namespace engine
