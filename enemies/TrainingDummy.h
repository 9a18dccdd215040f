#pragma once

#include "enemies/Health.h"
#include "enemies/IDamageable.h"
#include "engine/content/ContentFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A practice target for the first level, not one of the game's enemy kinds: the smallest
// damageable there is. It passes damage on to the Health on its object, as the enemies do, and
// takes none once that Health has announced its death.
class TrainingDummy : public engine::Component, public Varnhold::IDamageable {
 public:
  static void Reflect(engine::TypeBuilder<TrainingDummy>& type);

  void ApplyDamage(float damage, const engine::Vector3& damagePoint) override;

  void OnBegin() override;

 private:
  engine::Ref<Health> health;  // found at creation on this object
};
