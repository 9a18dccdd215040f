/*
 * Registers the state behaviour by name alone, with no fields.
 */
#include "weapons/VHMeleeAttackEvent.h"

#include "engine/content/TypeRegistry.h"

void VHMeleeAttackEvent::Reflect(engine::TypeBuilder<VHMeleeAttackEvent>& type) {
  type.Name("VHMeleeAttackEvent");
}
