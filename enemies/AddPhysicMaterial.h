#pragma once

#include "engine/content/AssetRef.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/physics/PhysicMaterial.h"

// Gives every collider of a body one surface, keeps the bone bodies kinematic and the enemy's own
// capsule on while it lives; DeadBody() lets the bones fall and takes the capsule away, so the
// corpse no longer blocks anyone.
class AddPhysicMaterial : public engine::Component {
 public:
  engine::AssetRef<engine::PhysicMaterial> materialFisik;  // given to every collider of the body

  static void Reflect(engine::TypeBuilder<AddPhysicMaterial>& type);

  void DeadBody();

  void OnBegin() override;

 private:
  void SetCapsuleEnabled(bool enabled) const;
};
