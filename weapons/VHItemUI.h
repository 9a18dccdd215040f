#pragma once

#include "engine/content/ContentFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Varnhold::ThirdPersonController {

// One group of HUD elements: a panel shown or hidden as a whole, its caption or counter and its
// icon. Any of them may be none.
struct VHItemUI {
  engine::Ref<engine::SceneObject> UIPanel;
  engine::Ref<engine::Text> ItemText;
  engine::Ref<engine::Image> ItemImage;

  static void Reflect(engine::TypeBuilder<VHItemUI>& type);
};

}  // namespace Varnhold::ThirdPersonController
