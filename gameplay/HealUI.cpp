/*
 * Names the heal overlay for content; ScreenFlash does the flashing.
 */
#include "gameplay/HealUI.h"

#include "engine/content/TypeRegistry.h"

void HealUI::Reflect(engine::TypeBuilder<HealUI>& type) {
  type.Name("HealUI").Inherits<ScreenFlash>();
}
