/*
 * Gives WeaponRecoil its content name; there are no fields to bind.
 */
#include "weapons/WeaponRecoil.h"

#include "engine/content/TypeRegistry.h"

void WeaponRecoil::Reflect(engine::TypeBuilder<WeaponRecoil>& type) {
  type.Name("WeaponRecoil");
}
