/*
 * Moves a hierarchy of bones between two conditions: triggers and kinematic bodies from OnBegin
 * on, solid colliders and simulated bodies after Ragdoll. Colliders and bodies are searched
 * downwards from this object, the animator upwards, so the component can sit on a bone root below
 * the animator.
 */
#include "enemies/RagdollManager.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"

void RagdollManager::Reflect(engine::TypeBuilder<RagdollManager>& type) {
  type.Name("RagdollManager").Operation("Ragdoll", &RagdollManager::Ragdoll);
}

std::vector<engine::Collider*> RagdollManager::colliders() const {
  return sceneObject().GetComponentsInChildren<engine::Collider>();
}

std::vector<engine::Rigidbody*> RagdollManager::rigidBodies() const {
  return sceneObject().GetComponentsInChildren<engine::Rigidbody>();
}

engine::Animator* RagdollManager::animator() const {
  return sceneObject().GetComponentInParent<engine::Animator>();
}

void RagdollManager::OnBegin() {
  const std::vector<engine::Collider*> bodyColliders = colliders();
  const std::vector<engine::Rigidbody*> bodies = rigidBodies();
  // Both kinds are needed; a hierarchy with only one of them stays as it was loaded.
  if (bodyColliders.empty() || bodies.empty()) {
    return;
  }
  // Takes in every collider found below, so one that is not part of a bone becomes a trigger too.
  for (engine::Collider* collider : bodyColliders) {
    collider->SetTrigger(true);
  }
  for (engine::Rigidbody* body : bodies) {
    body->SetKinematic(true);
  }
}

void RagdollManager::Ragdoll() {
  engine::Animator* playing = animator();
  const std::vector<engine::Collider*> bodyColliders = colliders();
  const std::vector<engine::Rigidbody*> bodies = rigidBodies();
  // Checked before the first change, so a release happens completely or not at all.
  if (playing == nullptr || bodyColliders.empty() || bodies.empty()) {
    return;
  }
  // An animator left running would keep posing the bones against the simulation.
  playing->SetEnabled(false);
  for (engine::Collider* collider : bodyColliders) {
    collider->SetTrigger(false);
  }
  for (engine::Rigidbody* body : bodies) {
    body->SetKinematic(false);
  }
}
