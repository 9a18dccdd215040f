#include "gameplay/HurtUI.h"

void HurtUI::Reflect(engine::TypeBuilder<HurtUI>& type) {
  type.Name("HurtUI").Inherits<ScreenFlash>();
}
