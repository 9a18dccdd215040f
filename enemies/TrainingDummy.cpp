/*
 * Forwards damage to the Health that OnBegin finds on the same object.
 */
#include "enemies/TrainingDummy.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/SceneObject.h"

void TrainingDummy::Reflect(engine::TypeBuilder<TrainingDummy>& type) {
  type.Name("TrainingDummy").Field("health", &TrainingDummy::health);
}

void TrainingDummy::OnBegin() {
  health = sceneObject().GetComponent<Health>();
}

void TrainingDummy::ApplyDamage(float damage, const engine::Vector3& /*damagePoint*/) {
  // Health restarts its flash on any hit, so without this check a dead dummy would keep flashing.
  if (health && !health->isDead()) {
    health->ApplyDamage(damage);
  }
}
