#include "gameplay/HealUI.h"

void HealUI::Reflect(engine::TypeBuilder<HealUI>& type) {
  type.Name("HealUI").Inherits<ScreenFlash>();
}
