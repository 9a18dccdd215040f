/*
 * Gives the reload state's flag its content name; its behaviour comes from AnimationStateFlag.
 */
#include "weapons/WeaponReloadEvent.h"

#include "engine/content/TypeRegistry.h"

void WeaponReloadEvent::Reflect(engine::TypeBuilder<WeaponReloadEvent>& type) {
  type.Name("WeaponReloadEvent");
}
