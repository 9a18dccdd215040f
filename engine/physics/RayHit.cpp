/*
 * Exposes a cast's result to the type registry and resolves it to the object hit, with sceneObject
 * choosing between body and collider and transform building on that choice.
 */
#include "engine/physics/RayHit.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void RayHit::Reflect(TypeBuilder<RayHit>& type) {
  type.Name("RayHit")
      .Field("point", &RayHit::point)
      .Field("normal", &RayHit::normal)
      .Field("distance", &RayHit::distance)
      .Field("collider", &RayHit::collider)
      .Field("rigidbody", &RayHit::rigidbody)
      .Field("triangleIndex", &RayHit::triangleIndex);
}

SceneObject* RayHit::sceneObject() const {
  if (const Rigidbody* body = rigidbody.Get()) {
    return &body->sceneObject();
  }
  // Reached when there is no body; a collider reference that no longer resolves gives null.
  const Collider* hit = collider.Get();
  return hit ? &hit->sceneObject() : nullptr;
}

Transform* RayHit::transform() const {
  SceneObject* object = sceneObject();
  return object ? &object->transform() : nullptr;
}

}  // namespace engine
