#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class SceneObject;
class Rigidbody;
class Transform;
template <class T>
class TypeBuilder;

// What a ray or sphere cast met.
struct RayHit {
  Vector3 point{0};    // world contact point
  Vector3 normal{0};   // world surface normal at the point, unit length
  float distance = 0;  // metres from the origin (for a sphere cast: how far the sphere travelled)
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // the body the collider belongs to, if any
  int triangleIndex = -1;    // for a MeshCollider, the triangle hit

  static void Reflect(TypeBuilder<RayHit>& type);

  // What was hit: the body's object when the collider belongs to a body, else the collider's own.
  [[nodiscard]] SceneObject* sceneObject() const;
  [[nodiscard]] Transform* transform() const;
};

}  // namespace engine
