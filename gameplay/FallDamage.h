#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CapsuleCollider.h"
#include "gameplay/PlayerHealth.h"

// Hurts the player for a fall from high up: the fall is measured from where the player last left
// the ground, not from the top of a jump, so jumping on level ground never hurts.
class FallDamage : public engine::Component {
 public:
  float fallThreshold = 5;         // metres, >= 0: a fall this high or lower is free
  float baseFallDamage = 10;       // health lost by a fall just above the threshold
  float fallDamageMultiplier = 2;  // extra health lost per metre above the threshold

  static void Reflect(engine::TypeBuilder<FallDamage>& type);

  // One step of the fall tracking: leaving the ground starts a fall, landing settles it.
  void CheckIfFalling();
  // A ball of the capsule's radius swept down from the capsule's centre, half its height and
  // 0.1 m further, hits something.
  [[nodiscard]] bool IsGrounded() const;

  void OnBegin() override;
  void OnFrame() override;

 private:
  void Land();

  engine::Ref<engine::CapsuleCollider> capsuleCollider;  // found at creation on this object
  engine::Ref<PlayerHealth> playerHealth;                // found at creation on this object
  bool isFalling = false;
  engine::Vector3 startFallPosition{0};  // where the player last left the ground
};
