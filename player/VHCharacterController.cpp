/*
 * Drives the player's body through physics from three records: collider, rigid body and ground
 * checker. Loading gathers the components; each physics step then gathers the collider again if it
 * is enabled, tests for ground, and moves the body by the stored move vector. Collider() and
 * Rigidbody() are the common way in: they gather on first use and otherwise write the record back
 * when the component differs from it. Move only stores a vector for later steps, while Jump
 * changes the velocity at once.
 */
#include "player/VHCharacterController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "player/CharacterControllerHeler.h"

namespace Varnhold::CharacterController {
namespace {

// The lists outlive the call that gathers them, so they hold refs, which read as none once a
// component is destroyed, and not raw pointers.
template <class T>
std::vector<engine::Ref<T>> RefsTo(const std::vector<T*>& components) {
  return {components.begin(), components.end()};
}

}  // namespace

void VHCharacterController::Reflect(engine::TypeBuilder<VHCharacterController>& type) {
  type.Name("VHCharacterController")
      .Field("_colliderData", &VHCharacterController::_colliderData)
      .Working("_oldCollider", &VHCharacterController::_oldCollider)
      .Working("_capsuleColliders", &VHCharacterController::_capsuleColliders)
      .Field("_rigidBodyData", &VHCharacterController::_rigidBodyData)
      .Working("_oldRigidBody", &VHCharacterController::_oldRigidBody)
      .Working("_rigidBodies", &VHCharacterController::_rigidBodies)
      .Field("_groundCheckerData", &VHCharacterController::_groundCheckerData)
      .Working("_isGrounded", &VHCharacterController::_isGrounded)
      .Working("_groundDistance", &VHCharacterController::_groundDistance)
      .Working("_hit", &VHCharacterController::_hit)
      .Working("_moveVector", &VHCharacterController::_moveVector);
}

void VHCharacterController::OnLoaded() {
  if (_colliderData.EnableCollider) {
    GetCollider();
  }
  GetRigidBody();
}

void VHCharacterController::OnPhysicsStep() {
  if (_colliderData.EnableCollider) {
    GetCollider();
  }
  // The ground test runs before the move and before the early return, so IsGrounded stays current
  // for a standing player and describes the position before this step's move.
  CheckForGrounded();
  if (glm::length(_moveVector) <= kMinimumMove) {
    return;
  }
  if (engine::Rigidbody* body = LiveBody()) {
    // The vector is a velocity, so it is scaled by the step time: (0, 0, 5) with a step of 0.02 s
    // shifts the body 0.1 m along z.
    body->MovePosition(body->position() + _moveVector * time().deltaTime());
  }
}

engine::Rigidbody* VHCharacterController::LiveBody() {
  engine::Rigidbody* body = Rigidbody().Get();
  // The flag is never cleared, so a motor that asks for its body every step still warns only once.
  if (body == nullptr && !_reportedBodyGone) {
    _reportedBodyGone = true;
    engine::Log::Warning("VHCharacterController on " + sceneObject().HierarchyPath() +
                             ": its Rigidbody is gone; the motor no longer moves or jumps the body",
                         &sceneObject());
  }
  return body;
}

engine::Ref<engine::CapsuleCollider> VHCharacterController::Collider() {
  if (_capsuleColliders.empty()) {
    // Testing _oldCollider first keeps the comparison from dereferencing a collider that has been
    // destroyed.
    GetCollider();
  } else if (_oldCollider && !CharacterControllerHeler::CompareCollider(*_oldCollider, _colliderData)) {
    UpdateColliderData();
  }
  return _capsuleColliders.front();
}

void VHCharacterController::GetCollider() {
  _capsuleColliders = RefsTo(sceneObject().GetComponents<engine::CapsuleCollider>());
  if (_capsuleColliders.empty()) {
    _capsuleColliders.emplace_back(sceneObject().AddComponent<engine::CapsuleCollider>());
  }
  // The list must be filled by now: UpdateColliderValues calls Collider(), which would call
  // GetCollider again on an empty list and never end.
  UpdateColliderValues();
}

void VHCharacterController::UpdateColliderData() {
  CharacterControllerHeler::SetCapsuleColliderData(*_oldCollider, _colliderData);
}

void VHCharacterController::UpdateColliderValues() {
  CharacterControllerHeler::SetCapsuleColliderData(*Collider(), _colliderData);
  _oldCollider = _capsuleColliders.front();
}

engine::Ref<engine::Rigidbody> VHCharacterController::Rigidbody() {
  if (_rigidBodies.empty()) {
    GetRigidBody();
  } else if (_oldRigidBody && !CharacterControllerHeler::CompareRigidBody(*_oldRigidBody, _rigidBodyData)) {
    UpdateRigidBodyData();
  }
  return _rigidBodies.front();
}

void VHCharacterController::GetRigidBody() {
  _rigidBodies = RefsTo(sceneObject().GetComponents<engine::Rigidbody>());
  if (_rigidBodies.empty()) {
    _rigidBodies.emplace_back(sceneObject().AddComponent<engine::Rigidbody>());
  }
  // As with the collider, the list has to be non-empty before this call, because
  // UpdateRigidBodyValues goes through Rigidbody().
  UpdateRigidBodyValues();
}

void VHCharacterController::UpdateRigidBodyData() {
  CharacterControllerHeler::SetRigidBodyData(*_oldRigidBody, _rigidBodyData);
}

void VHCharacterController::UpdateRigidBodyValues() {
  CharacterControllerHeler::SetRigidBodyData(*Rigidbody(), _rigidBodyData);
  _oldRigidBody = _rigidBodies.front();
}

void VHCharacterController::CheckForGrounded() {
  if (!_groundCheckerData.GroundChecker) {
    CreateGroundChecker();
  }
  const engine::Transform& checker = *_groundCheckerData.GroundChecker;
  engine::Physics physics(world());
  _isGrounded =
      physics.SphereOccupied(checker.position(), _groundCheckerData.Radius, _groundCheckerData.Layer);
  // The ray is cast only in the air, so on the ground _groundDistance and _hit keep the values of
  // the last airborne test.
  if (_isGrounded) {
    return;
  }
  // The ray follows the checker's own down direction, so it tilts with the checker instead of
  // always pointing along world down.
  if (physics.Raycast(checker.position(), -checker.up(), _hit, kGroundRayLength, _groundCheckerData.Layer)) {
    _groundDistance = _hit.distance;
  } else {
    _groundDistance = kGroundRayLength;
  }
}

void VHCharacterController::CreateGroundChecker() {
  engine::SceneObject& checker = world().activeScene().CreateObject("GroundChecker");
  checker.transform().SetPosition(transform().position());
  checker.transform().SetParent(&transform());
  _groundCheckerData.GroundChecker = checker.transform();
}

void VHCharacterController::Move(const engine::Vector3& moveVector) {
  _moveVector = moveVector;
}

void VHCharacterController::Jump(float force) {
  if (engine::Rigidbody* body = LiveBody()) {
    const engine::Vector3 velocity = body->velocity();
    // `force` is used as a speed and mass plays no part: a velocity of (3, -2, 1) with a force of
    // 6 becomes (3, 6, 1), so a fall does not weaken the jump.
    body->SetVelocity({velocity.x, force, velocity.z});
  }
}

void VHCharacterController::SetData(const CapsuleColliderData& capsuleData) {
  _colliderData = capsuleData;
}

void VHCharacterController::SetData(const CapsuleColliderData& capsuleData,
                                    const RigidBodyData& rigidBodyData,
                                    const GroundCheckerData& groundCheckerData) {
  _colliderData = capsuleData;
  _rigidBodyData = rigidBodyData;
  // This replaces the GroundChecker reference too; if the new record has none, the next ground
  // test creates one.
  _groundCheckerData = groundCheckerData;
}

}  // namespace Varnhold::CharacterController
