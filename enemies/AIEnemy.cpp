#include "enemies/AIEnemy.h"

#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kTurnRate = 5;            // per second: share of the turn toward the target per second
constexpr float kLandingDistance = 0.1f;  // metres from the link's end at which a jump is over
constexpr std::string_view kGroundTag = "Untagged";

}  // namespace

void AIEnemy::Reflect(engine::TypeBuilder<AIEnemy>& type) {
  type.Name("AIEnemy")
      .Field("detectionRange", &AIEnemy::detectionRange)
      .Field("stoppingDistance", &AIEnemy::stoppingDistance)
      .Field("jumpForce", &AIEnemy::jumpForce)
      .Field("target", &AIEnemy::target)
      .Working("agent", &AIEnemy::agent)
      .Working("animator", &AIEnemy::animator)
      .Working("rb", &AIEnemy::rb)
      .Working("isJumping", &AIEnemy::isJumping)
      .Working("isGrounded", &AIEnemy::isGrounded);
}

void AIEnemy::OnBegin() {
  engine::SceneObject& self = sceneObject();
  agent = self.GetComponent<engine::NavAgent>();
  animator = self.GetComponent<engine::Animator>();
  rb = self.GetComponent<engine::Rigidbody>();
  if (agent) {
    agent->stoppingDistance = stoppingDistance;
  }
}

void AIEnemy::OnFrame() {
  if (!target || !agent) {
    return;
  }
  const engine::Vector3 targetPosition = target->transform().position();
  const float distance = glm::distance(transform().position(), targetPosition);
  if (distance > detectionRange) {
    return;
  }
  agent->SetDestination(targetPosition);
  if (distance > stoppingDistance) {
    agent->halted = false;
    return;
  }
  agent->halted = true;
  FaceTarget();
  if (!isJumping) {
    CheckAndJump();
  }
}

void AIEnemy::FaceTarget() {
  const engine::Vector3 direction =
      engine::math::SafeNormalize(target->transform().position() - transform().position());
  if (glm::length2(direction) > 0) {
    const engine::Quaternion facing = engine::math::LookRotation(direction);
    transform().SetRotation(
        engine::math::Slerp(transform().rotation(), facing, time().deltaTime() * kTurnRate));
  }
}

void AIEnemy::CheckAndJump() {
  if (agent->isCrossingLink() && isGrounded) {
    StartRoutine(Jump());
  }
}

engine::Routine AIEnemy::Jump() {
  isJumping = true;
  // While it waits on a link the agent has let go of the object, so the object's position is
  // where the agent really is.
  const engine::Vector3 end = agent->currentLinkCrossing().endPos + engine::math::kUp * agent->baseOffset;
  const engine::Vector3 start = transform().position();
  const engine::Vector3 direction = engine::math::SafeNormalize(end - start);
  const float length = glm::distance(start, end);
  // Over when the body is near the end or has gone past it: a whole frame's flight can be longer
  // than the landing window, and a body that overshot would otherwise fly on for ever.
  const auto landed = [&] {
    const engine::Vector3 position = transform().position();
    return glm::distance(position, end) <= kLandingDistance ||
           glm::dot(position - start, direction) >= length - kLandingDistance;
  };
  while (!landed()) {
    if (rb) {
      rb->SetVelocity(direction * jumpForce);
    }
    co_await engine::NextFrame{};
  }
  if (rb) {
    rb->SetVelocity(engine::Vector3(0));
  }
  agent->CompleteLinkCrossing();
  isJumping = false;
}

void AIEnemy::OnTriggerEntered(engine::Collider& other) {
  if (other.sceneObject().CompareTag(kGroundTag)) {
    isGrounded = true;
  }
}

void AIEnemy::OnTriggerLeft(engine::Collider& other) {
  if (other.sceneObject().CompareTag(kGroundTag)) {
    isGrounded = false;
  }
}
