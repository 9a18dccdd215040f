#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class NavAgent;
class Rigidbody;
class SceneObject;
}  // namespace engine

// The jumping chaser: follows its target along the navigation mesh and crosses the mesh's links
// by driving its body in a straight line to the link's far end, then hands back to the agent. It
// has no health and deals no damage. Its agent should wait on links (autoCrossLinks off), and a
// trigger volume on its body tells it whether it stands on ground: untagged objects only.
class AIEnemy : public engine::Component {
 public:
  float detectionRange = 20;  // metres: the enemy pursues its target within it
  float stoppingDistance =
      10;  // metres: the agent's stopping distance; within it the enemy halts, faces and may jump
  float jumpForce = 10;                     // metres per second: the body's speed during a jump
  engine::Ref<engine::SceneObject> target;  // set by content only

  static void Reflect(engine::TypeBuilder<AIEnemy>& type);

  // Turns the body toward the target, tilting up or down with it.
  void FaceTarget();
  // Starts a jump when the agent stands on a link and the body on ground.
  void CheckAndJump();
  engine::Routine Jump();

  [[nodiscard]] bool IsJumping() const { return isJumping; }
  [[nodiscard]] bool IsGrounded() const { return isGrounded; }

  void OnBegin() override;
  void OnFrame() override;
  void OnTriggerEntered(engine::Collider& other) override;
  void OnTriggerLeft(engine::Collider& other) override;

 private:
  engine::Ref<engine::NavAgent> agent;
  engine::Ref<engine::Animator> animator;  // not driven here
  engine::Ref<engine::Rigidbody> rb;       // moved during jumps
  bool isJumping = false;
  bool isGrounded = false;  // the trigger volume touches untagged ground
};
