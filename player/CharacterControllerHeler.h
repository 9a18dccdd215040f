#pragma once

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "player/CapsuleColliderData.h"
#include "player/RigidBodyData.h"

namespace Varnhold::CharacterController {

// Applying the motor's records to its collider and body, and telling whether they still match.
class CharacterControllerHeler {
 public:
  CharacterControllerHeler() = delete;

  static void SetCapsuleColliderData(engine::CapsuleCollider& collider, const CapsuleColliderData& data);
  // Radius and height exactly equal, centre within a squared distance of 1e-10.
  [[nodiscard]] static bool CompareCollider(const engine::CapsuleCollider& collider,
                                            const CapsuleColliderData& data);
  // Also freezes the body's rotation and sweeps it continuously, so it never tips or tunnels.
  static void SetRigidBodyData(engine::Rigidbody& rb, const RigidBodyData& data);
  // Mass, drag and angular drag each exactly equal.
  [[nodiscard]] static bool CompareRigidBody(const engine::Rigidbody& rigidbody, const RigidBodyData& data);
};

}  // namespace Varnhold::CharacterController
