#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicMaterial.h"

class btCollisionShape;

namespace engine {

class PhysicsBindings;
class Rigidbody;
struct ColliderBinding;

// The base of every collision shape component. A collider on an object with a Rigidbody, or on a
// descendant of one (with no nearer Rigidbody), belongs to that body and moves with it; any other
// collider is static. Solid colliders of a body form one compound shape; triggers and meshes of a
// body follow it without adding to its mass.
//
// Enabling, disabling, destroying, or changing the shape, trigger flag or material takes effect
// before the next physics step or query. Moving the object's transform moves a static collider at
// the next physics step (or at Physics::SyncTransforms).
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  static void Reflect(TypeBuilder<Collider>& type);

  // A trigger reports contacts (OnTriggerEntered/Stay/Exit) but does not block or push.
  [[nodiscard]] bool triggerVolume() const { return triggerVolume_; }
  void SetTrigger(bool triggerVolume);

  // Empty means the default surface (friction PhysicMaterial::kDefaultFriction, no bounce).
  [[nodiscard]] const AssetRef<PhysicMaterial>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(AssetRef<PhysicMaterial> material);

  // The body this collider belongs to: the nearest enabled Rigidbody on its object or an ancestor.
  [[nodiscard]] Rigidbody* body() const;
  // True when nothing but code moves it: no body, or a kinematic one. Static geometry for
  // navigation is the static colliders that are not triggers.
  [[nodiscard]] virtual bool isStatic() const;

  // World-space box around the shape as it is placed now.
  [[nodiscard]] Bounds bounds() const;

  // Appends the surface as world-space triangles, three indices per triangle into `vertices`
  // (indices continue after what `vertices` already holds). Triangles are wound so that
  // cross(b - a, c - a) points out of the solid; spheres and capsules are coarse tessellations.
  void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

  // World pose of the shape's own frame: the object's placement moved by the shape's centre.
  [[nodiscard]] Vector3 ShapePosition() const;
  [[nodiscard]] virtual Quaternion ShapeRotation() const;

  // What is wrong with the shape's values (they are clamped for use), or empty.
  [[nodiscard]] virtual std::string Problem() const { return {}; }

  // A Bullet shape for the collider at world scale `scale`, centred on its frame's origin; null
  // when the collider has nothing to collide with (an empty mesh).
  [[nodiscard]] virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

  // Subclasses call this when a value that shapes the collider changes.
  void ShapeChanged();

  // Offset of the shape from the object's origin, in the object's local space.
  [[nodiscard]] virtual Vector3 ShapeCenter() const = 0;
  // The surface in the shape's own frame at world scale `scale`, wound as AppendWorldTriangles says.
  virtual void AppendShapeTriangles(const Vector3& scale, std::vector<Vector3>& vertices,
                                    std::vector<int>& indices) const = 0;

 private:
  friend class PhysicsBindings;

  bool triggerVolume_ = false;
  AssetRef<PhysicMaterial> material_;
  std::unique_ptr<ColliderBinding> binding_;
};

}  // namespace engine
