#pragma once

#include <vector>

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/Rigidbody.h"
#include "player/CapsuleColliderData.h"
#include "player/GroundCheckerData.h"
#include "player/RigidBodyData.h"

namespace Varnhold::CharacterController {

// The motor of the player's body: keeps a capsule collider and a rigid body with the values of
// its records on its object (adding them when missing, restoring them when they drift), tests for
// ground every physics step, moves the body by the move vector it is given and jumps.
class VHCharacterController : public engine::Component {
 public:
  static constexpr float kMinimumMove = 0.1f;     // metres per second: shorter move vectors do nothing
  static constexpr float kGroundRayLength = 100;  // metres: the ground distance when nothing is below

  static void Reflect(engine::TypeBuilder<VHCharacterController>& type);

  // The object's first capsule collider, gathered (and created) when none is known yet, with the
  // record's values put back when they no longer match. None once that collider is destroyed.
  [[nodiscard]] engine::Ref<engine::CapsuleCollider> Collider();
  // The same for the object's first rigid body. None once that body is destroyed: the body is
  // gathered only once, and the motor then leaves moves and jumps undone.
  [[nodiscard]] engine::Ref<engine::Rigidbody> Rigidbody();
  [[nodiscard]] bool IsGrounded() const { return _isGrounded; }
  [[nodiscard]] float GroundDistance() const { return _groundDistance; }
  [[nodiscard]] const engine::Vector3& MoveVector() const { return _moveVector; }
  [[nodiscard]] const GroundCheckerData& GroundChecker() const { return _groundCheckerData; }

  void GetCollider();
  void UpdateColliderData();
  void UpdateColliderValues();
  void GetRigidBody();
  void UpdateRigidBodyData();
  void UpdateRigidBodyValues();
  void CheckForGrounded();

  // A world-space velocity, metres per second, that the body moves by every physics step.
  void Move(const engine::Vector3& moveVector);
  // Replaces the body's vertical speed by `force` (metres per second), keeping the horizontal.
  void Jump(float force);
  // These only replace the records; the next gathering applies them.
  void SetData(const CapsuleColliderData& capsuleData);
  void SetData(const CapsuleColliderData& capsuleData, const RigidBodyData& rigidBodyData,
               const GroundCheckerData& groundCheckerData);

  void OnLoaded() override;
  void OnPhysicsStep() override;

 private:
  void CreateGroundChecker();
  // The gathered body, or null (logged once) when it has been destroyed.
  [[nodiscard]] engine::Rigidbody* LiveBody();

  CapsuleColliderData _colliderData;
  engine::Ref<engine::CapsuleCollider> _oldCollider;
  std::vector<engine::Ref<engine::CapsuleCollider>> _capsuleColliders;
  RigidBodyData _rigidBodyData;
  engine::Ref<engine::Rigidbody> _oldRigidBody;
  std::vector<engine::Ref<engine::Rigidbody>> _rigidBodies;
  GroundCheckerData _groundCheckerData;
  bool _isGrounded = false;
  float _groundDistance = 0;
  engine::RayHit _hit;
  engine::Vector3 _moveVector{0};
  bool _reportedBodyGone = false;
};

}  // namespace Varnhold::CharacterController
