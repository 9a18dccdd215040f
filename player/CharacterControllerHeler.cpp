/*
 * Copies the settings records onto a live capsule and rigid body, and compares the two sides again
 * field by field, so that a caller can tell whether they have drifted apart.
 */
#include "player/CharacterControllerHeler.h"

#include <glm/gtx/norm.hpp>

namespace Varnhold::CharacterController {
namespace {
// The root of this is 1e-5, so centres less than about a hundredth of a millimetre apart count as
// equal.
constexpr float kCenterTolerance = 1e-10f;  // squared metres
}

void CharacterControllerHeler::SetCapsuleColliderData(engine::CapsuleCollider& collider,
                                                      const CapsuleColliderData& data) {
  // EnableCollider is neither applied here nor compared in CompareCollider; acting on it is left
  // to the caller.
  collider.SetRadius(data.Radius);
  collider.SetHeight(data.Height);
  collider.SetCenter(data.Center);
}

bool CharacterControllerHeler::CompareCollider(const engine::CapsuleCollider& collider,
                                               const CapsuleColliderData& data) {
  return collider.radius() == data.Radius && collider.height() == data.Height &&
         glm::distance2(collider.center(), data.Center) < kCenterTolerance;
}

void CharacterControllerHeler::SetRigidBodyData(engine::Rigidbody& rb, const RigidBodyData& data) {
  rb.SetMass(data.Mass);
  rb.SetDrag(data.Drag);
  rb.SetAngularDrag(data.AngularDrag);
  // This and the next setting are fixed rather than taken from `data`, and CompareRigidBody does
  // not look at them.
  rb.SetFreezeRotation(true);
  rb.SetContinuousCollision(engine::ContinuousCollision::Continuous);
}

bool CharacterControllerHeler::CompareRigidBody(const engine::Rigidbody& rigidbody,
                                                const RigidBodyData& data) {
  return rigidbody.mass() == data.Mass && rigidbody.drag() == data.Drag &&
         rigidbody.angularDrag() == data.AngularDrag;
}

}  // namespace Varnhold::CharacterController
