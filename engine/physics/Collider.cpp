/*
 * Connects a collision shape component to the physics world and answers questions about its
 * placement. Enabling registers the collider with PhysicsWorld, and later changes are passed on
 * through the world pointer in its binding. Subclasses supply the shape, its centre and its
 * triangles in their own frame; the base class adds the world pose.
 */
#include "engine/physics/Collider.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() : binding_(std::make_unique<ColliderBinding>()) {}

// Defined here because the header only declares ColliderBinding, and unique_ptr needs the full
// type to delete it.
Collider::~Collider() = default;

void Collider::Reflect(TypeBuilder<Collider>& type) {
  type.Name("Collider")
      .Field("triggerVolume", &Collider::triggerVolume_)
      .Field("material", &Collider::material_);
}

void Collider::OnEnabled() {
  world().System<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisabled() {
  if (binding_->world) {
    binding_->world->RemoveCollider(*this);
  }
}

void Collider::ShapeChanged() {
  // Before registration there is no world to tell, so values can be set freely on a collider that
  // is not enabled.
  if (binding_->world) {
    binding_->world->ColliderChanged(*this);
  }
}

void Collider::SetTrigger(bool triggerVolume) {
  if (triggerVolume != triggerVolume_) {
    triggerVolume_ = triggerVolume;
    ShapeChanged();
  }
}

void Collider::SetSharedMaterial(AssetRef<PhysicMaterial> material) {
  if (!(material == material_)) {
    material_ = std::move(material);
    ShapeChanged();
  }
}

Rigidbody* Collider::body() const {
  // Starts at the collider's own object, so the nearest running body wins; one that is not running
  // is passed over and an ancestor's can take its place.
  for (const Transform* node = &transform(); node; node = node->parent()) {
    for (Rigidbody* body : node->sceneObject().GetComponents<Rigidbody>()) {
      if (body->isRunning()) {
        return body;
      }
    }
  }
  return nullptr;
}

bool Collider::isStatic() const {
  const Rigidbody* owner = body();
  return !owner || owner->kinematic();
}

Vector3 Collider::ShapePosition() const {
  return transform().TransformPoint(ShapeCenter());
}

Quaternion Collider::ShapeRotation() const {
  return transform().rotation();
}

Bounds Collider::bounds() const {
  const Vector3 scale = glm::abs(transform().lossyScale());
  std::unique_ptr<btCollisionShape> made;
  const btCollisionShape* shape = binding_->shape.get();
  // The bound shape is used only while it matches the current values and scale. Otherwise a
  // temporary one is built, owned by made until the function returns, and the binding is left
  // untouched.
  if (!shape || binding_->dirty || binding_->builtScale != scale) {
    made = CreateShape(scale);
    shape = made.get();
  }
  const Vector3 position = ShapePosition();
  // With nothing to collide with, the result is an empty box at the shape's position.
  if (!shape) {
    return {position, Vector3(0)};
  }
  btVector3 min, max;
  shape->getAabb(bullet::ToBullet(position, ShapeRotation()), min, max);
  return Bounds::FromMinMax(bullet::FromBullet(min), bullet::FromBullet(max));
}

void Collider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  std::vector<Vector3> local;
  std::vector<int> localIndices;
  AppendShapeTriangles(glm::abs(transform().lossyScale()), local, localIndices);
  const Vector3 position = ShapePosition();
  const Quaternion rotation = ShapeRotation();
  // Offsets the new indices past the vertices already there: with 8 present, local index 2 becomes
  // 10.
  const int first = static_cast<int>(vertices.size());
  for (const Vector3& vertex : local) {
    // The scale is already in the local vertices, so only rotation and position are applied.
    vertices.push_back(position + rotation * vertex);
  }
  for (const int index : localIndices) {
    indices.push_back(first + index);
  }
}

}  // namespace engine
