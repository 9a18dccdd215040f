/*
 * Publishes the fields of a strike under the names content uses; no value is checked here, so the
 * range of AttackRadius is up to the content.
 */
#include "enemies/MeleeAttack.h"

#include "engine/content/TypeRegistry.h"

void MeleeAttack::Reflect(engine::TypeBuilder<MeleeAttack>& type) {
  type.Name("MeleeAttack")
      .Field("AttackPart", &MeleeAttack::AttackPart)
      .Field("AttackRadius", &MeleeAttack::AttackRadius)
      .Field("IsHeavyAttack", &MeleeAttack::IsHeavyAttack)
      .Field("Force", &MeleeAttack::Force)
      .Field("LeftWeaponAttack", &MeleeAttack::LeftWeaponAttack)
      .Field("AttackClip", &MeleeAttack::AttackClip);
}
