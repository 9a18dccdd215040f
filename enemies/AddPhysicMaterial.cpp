/*
 * Moves a body between two physical setups. OnBegin establishes the living one across the whole
 * hierarchy, and DeadBody undoes the kinematic and capsule parts of it while the surface stays.
 * Nothing here watches health, so the switch happens only when a caller asks for it.
 */
#include "enemies/AddPhysicMaterial.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void AddPhysicMaterial::Reflect(engine::TypeBuilder<AddPhysicMaterial>& type) {
  type.Name("AddPhysicMaterial")
      .Field("materialFisik", &AddPhysicMaterial::materialFisik)
      .Operation("DeadBody", &AddPhysicMaterial::DeadBody);
}

void AddPhysicMaterial::OnBegin() {
  for (engine::Collider* collider : sceneObject().GetComponentsInChildren<engine::Collider>()) {
    collider->SetSharedMaterial(materialFisik);
  }
  for (engine::Rigidbody* body : sceneObject().GetComponentsInChildren<engine::Rigidbody>()) {
    body->SetKinematic(true);
  }
  SetCapsuleEnabled(true);
}

// The bodies are collected afresh on each call, and calling again merely sets the same values.
void AddPhysicMaterial::DeadBody() {
  for (engine::Rigidbody* body : sceneObject().GetComponentsInChildren<engine::Rigidbody>()) {
    body->SetKinematic(false);
  }
  SetCapsuleEnabled(false);
}

void AddPhysicMaterial::SetCapsuleEnabled(bool enabled) const {
  if (auto* capsule = sceneObject().GetComponent<engine::CapsuleCollider>()) {
    capsule->SetEnabled(enabled);
  }
}
