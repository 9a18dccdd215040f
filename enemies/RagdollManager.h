#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

// Keeps a body of bones out of the animation's way while the enemy lives (bone colliders are
// trigger volumes, bone bodies kinematic) and hands it to the simulation on Ragdoll(). The
// collections are gathered anew on every read, so bones activated later take part in a release.
class RagdollManager : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<RagdollManager>& type);

  // Every collider on this object and the active objects below it.
  [[nodiscard]] std::vector<engine::Collider*> colliders() const;
  // Every physics body on this object and the active objects below it.
  [[nodiscard]] std::vector<engine::Rigidbody*> rigidBodies() const;
  // The nearest animation state machine on this object or above it.
  [[nodiscard]] engine::Animator* animator() const;

  // Switches the animation off and lets gravity and contacts move the bones; a second call finds
  // the body already released and changes nothing.
  void Ragdoll();

  void OnBegin() override;
};
