/*
 * Resolves a hit to its game object, preferring the body's over the collider's, and gives null
 * from both methods when neither reference resolves.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

GameObject* RaycastHit::gameObject() const {
  if (const Rigidbody* body = rigidbody.Get()) {
    return &body->gameObject();
  }
  const Collider* hit = collider.Get();
  return hit ? &hit->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
  GameObject* object = gameObject();
  return object ? &object->transform() : nullptr;
}

}  // namespace engine
