/*
 * Names the hurt overlay for content; ScreenFlash does the flashing.
 */
#include "gameplay/HurtUI.h"

#include "engine/content/TypeRegistry.h"

void HurtUI::Reflect(engine::TypeBuilder<HurtUI>& type) {
  type.Name("HurtUI").Inherits<ScreenFlash>();
}
